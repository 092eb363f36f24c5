// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "textdecoding.h"

#include "buffering.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace
{

// The length of the well-formed UTF-8 sequence at `at` and its code point,
// or a length of 0 when the byte there starts none.
struct TSequence {
    // Callers must test for 0 before advancing, since adding it would leave them at the same byte
    // for ever.
    std::size_t Length = 0;
    char32_t CodePoint = 0;
};

// Needs `at` to be inside the text, as the lead byte is read before any length check.
TSequence SequenceAt(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return {1, lead};
    std::size_t length = 0;
    char32_t point = 0;
    // Bounds for the second byte only. Four lead bytes narrow them below; later bytes take the
    // full 80 to BF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1FU;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0FU;
        if (lead == 0xE0)
            low = 0xA0; // no overlong form
        if (lead == 0xED)
            high = 0x9F; // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07U;
        // A second byte below 90 would give a code point under U+10000, which has a shorter form.
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F; // nothing past U+10FFFF
    } else {
        return {};
    }
    // Checked before the continuation bytes are read, so a sequence cut off by the end of the text
    // counts as ill-formed.
    if (at + length > text.size())
        return {};
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
            return {};
        // Each continuation byte adds six bits: C3 A1 gives 3, then 3 * 64 + 33 = 0xE1.
        point = (point << 6U) | (next & 0x3FU);
    }
    return {length, point};
}

// Surrogates are encoded like any other value, and ReadUtf16 relies on that: D800 becomes ED A0
// 80.
void AppendUtf8(std::string& out, char32_t point)
{
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6U));
        out += static_cast<char>(0x80 | (point & 0x3FU));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12U));
        out += static_cast<char>(0x80 | ((point >> 6U) & 0x3FU));
        out += static_cast<char>(0x80 | (point & 0x3FU));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18U));
        out += static_cast<char>(0x80 | ((point >> 12U) & 0x3FU));
        out += static_cast<char>(0x80 | ((point >> 6U) & 0x3FU));
        out += static_cast<char>(0x80 | (point & 0x3FU));
    }
}

} // namespace

TTextDecoder::TTextDecoder(TByteSource& source) : source(source) {}

std::size_t TTextDecoder::Fill()
{
    // The unread bytes, from rawStart to rawSize, move to the front. The two ranges may overlap,
    // hence memmove.
    if (rawStart > 0) {
        std::memmove(raw.get(), raw.get() + rawStart, rawSize - rawStart);
        rawSize -= rawStart;
        rawStart = 0;
    }
    if (rawCapacity < rawSize + ReadBufferSize) {
        // Left as they are, the new bytes cost nothing until they are read
        // into.
        rawCapacity = rawSize + ReadBufferSize;
        auto larger = std::make_unique_for_overwrite<char[]>(rawCapacity);
        // On the first call there is no old buffer to copy from.
        if (rawSize > 0)
            std::memcpy(larger.get(), raw.get(), rawSize);
        raw = std::move(larger);
    }
    const std::size_t got = source.Read(raw.get() + rawSize, ReadBufferSize);
    rawSize += got;
    // Only an empty read marks the end; a short one does not.
    if (got == 0)
        rawEnded = true;
    return got;
}

void TTextDecoder::Start()
{
    started = true;
    // A source may give one byte at a time, so this repeats until the longest mark fits or the
    // file ends.
    while (!rawEnded && rawSize < 3)
        Fill();
    const auto starts = [&](std::string_view mark) {
        return std::string_view(raw.get(), rawSize).starts_with(mark);
    };
    if (starts("\xEF\xBB\xBF")) {
        rawStart = 3;
    } else if (starts("\xFF\xFE")) {
        encoding = TTextEncoding::Utf16LittleEndian;
        rawStart = 2;
    } else if (starts("\xFE\xFF")) {
        encoding = TTextEncoding::Utf16BigEndian;
        rawStart = 2;
    }
}

std::size_t TTextDecoder::Read(char* buffer, std::size_t size)
{
    if (!started)
        Start();
    if (encoding != TTextEncoding::Utf8)
        return ReadUtf16(buffer, size);
    // Bytes read ahead while looking for the mark go out first; after them the source fills the
    // caller's buffer directly. UTF-8 is not checked here.
    if (rawStart < rawSize) {
        const std::size_t count = std::min(size, rawSize - rawStart);
        std::memcpy(buffer, raw.get() + rawStart, count);
        rawStart += count;
        return count;
    }
    // A source that has already reported its end to Fill is not asked again.
    return rawEnded ? 0 : source.Read(buffer, size);
}

std::size_t TTextDecoder::ReadUtf16(char* buffer, std::size_t size)
{
    std::string out;
    out.reserve(size);
    const bool little = encoding == TTextEncoding::Utf16LittleEndian;
    const auto unitAt = [&](std::size_t at) {
        const auto first = static_cast<unsigned char>(raw[at]);
        const auto second = static_cast<unsigned char>(raw[at + 1]);
        return static_cast<char16_t>(little ? first | (second << 8U) : (first << 8U) | second);
    };
    // One step adds at most four bytes, so this keeps the output within `size`. With less than
    // four asked it would give 0, which a caller takes for the end.
    while (out.size() + 4 <= size) {
        // Four bytes are needed to see both halves of a pair. Fewer are accepted only once the
        // source has ended.
        if (rawSize - rawStart < 4 && !rawEnded) {
            Fill();
            continue;
        }
        const std::size_t left = rawSize - rawStart;
        if (left == 0)
            break;
        if (left == 1) {
            // Half a unit at the end of the file.
            out += '\xFF';
            ++rawStart;
            break;
        }
        const char16_t unit = unitAt(rawStart);
        // A high surrogate as the last unit has no partner to look at and falls through to the
        // unpaired case.
        if (unit >= 0xD800 && unit <= 0xDBFF && left >= 4) {
            const char16_t next = unitAt(rawStart + 2);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                // Each half carries ten bits: D835 DC00 gives 0x10000 + 0xD400 + 0 = U+1D400.
                AppendUtf8(out, 0x10000 + ((unit - 0xD800U) << 10U) + (next - 0xDC00U));
                rawStart += 4;
                continue;
            }
        }
        // An unpaired surrogate becomes its three-byte form, which no UTF-8
        // check lets through.
        AppendUtf8(out, unit);
        // Only this unit is consumed, so the one after an unpaired high surrogate is still decoded
        // by itself.
        rawStart += 2;
    }
    std::copy(out.begin(), out.end(), buffer);
    return out.size();
}

// `out` is not cleared, and on failure it keeps the code points that came before the bad byte.
std::optional<std::size_t> DecodeUtf8(std::string_view utf8, std::u32string& out)
{
    std::size_t at = 0;
    while (at < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        if (lead < 0x80) {
            out += static_cast<char32_t>(lead);
            ++at;
            continue;
        }
        const TSequence sequence = SequenceAt(utf8, at);
        if (sequence.Length == 0)
            return at;
        out += sequence.CodePoint;
        at += sequence.Length;
    }
    return std::nullopt;
}

std::string SanitizeUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    std::size_t at = 0;
    while (at < bytes.size()) {
        const TSequence sequence = SequenceAt(bytes, at);
        if (sequence.Length == 0) {
            out += "\xEF\xBF\xBD";
            // Moves one byte, not a whole sequence, so ED A0 80 becomes three replacements and the
            // result can be longer than the space reserved.
            ++at;
            continue;
        }
        out.append(bytes.substr(at, sequence.Length));
        at += sequence.Length;
    }
    return out;
}
