// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "refreshentry.h"

#include "lettertable.h"
#include "refresh.h"

#include <array>
#include <string>
#include <string_view>

namespace
{

// Turns a name's UTF-8 text into lines of display writes. These buffers are shared between calls:
// sarvelo_text sizes the first, sarvelo_refresh decodes it into the second and fills the third,
// which sarvelo_writes exposes until the next refresh changes it.
std::string text;
std::u32string codePoints;
std::string writes;

constexpr char32_t Replacement = 0xfffd;
// The least code point that a sequence of each length may stand for.
constexpr std::array<char32_t, 5> Least = {0, 0, 0x80, 0x800, 0x10000};

// The code points of UTF-8 text, each ill-formed byte as U+FFFD.
void Decode(std::string_view utf8, std::u32string& out)
{
    out.clear();
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2;
        // The mask keeps the lead's payload bits: 0xC3 has length 2 and leaves 3, and a following
        // 0xA9 makes (3 << 6) | 0x29 = 0xE9.
        char32_t codePoint = length == 1 ? lead : lead & (0x7f >> length);
        // A stray continuation byte got length 2 above and is refused here; the size check keeps
        // the loop inside the text.
        bool whole = (lead < 0x80 || lead >= 0xc2) && lead < 0xf5 && at + length <= utf8.size();
        for (std::size_t i = 1; whole && i < length; ++i) {
            const auto next = static_cast<unsigned char>(utf8[at + i]);
            whole = (next & 0xc0) == 0x80;
            codePoint = (codePoint << 6) | (next & 0x3f);
        }
        whole = whole && codePoint >= Least.at(length) && codePoint <= 0x10ffff &&
                (codePoint < 0xd800 || codePoint > 0xdfff);
        out += whole ? codePoint : Replacement;
        // After a failure only one byte is skipped, so E2 82 41 gives two U+FFFD and then "A".
        at += whole ? length : 1;
    }
}

} // namespace

void sarvelo_form_create()
{
    BuildLetterTable();
}

char* sarvelo_text(std::size_t bytes)
{
    text.resize(bytes);
    return text.data();
}

std::size_t sarvelo_refresh(int side, std::size_t bytes)
{
    // Cleared before the checks, so a refused call leaves no earlier answer behind.
    writes.clear();
    if ((side != 0 && side != 1) || bytes > text.size())
        return 0;
    Decode(std::string_view(text.data(), bytes), codePoints);
    const auto refresh =
        RefreshAfterEdit(side == 0 ? TNameSide::FirstName : TNameSide::Surname, codePoints);
    if (!refresh)
        return 0;
    for (const TFieldText& write : *refresh) {
        writes += DisplayFieldName(write.Field);
        writes += '\t';
        writes += write.Text;
        writes += '\n';
    }
    return writes.size();
}

const char* sarvelo_writes()
{
    return writes.c_str();
}
