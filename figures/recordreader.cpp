// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "recordreader.h"

#include "buffering.h"

#include <algorithm>
#include <cstring>

namespace
{

// The line feeds in the text, eight bytes at a time.
std::uint64_t CountLineFeeds(const char* text, std::size_t size)
{
    constexpr std::uint64_t ones = 0x0101010101010101U;
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7FU;
    constexpr std::uint64_t pairs = 0x00FF00FF00FF00FFU;
    std::uint64_t count = 0;
    std::size_t at = 0;
    while (at + 8 <= size) {
        // Each byte's lane counts the line feeds in its place of up to 255
        // words.
        std::uint64_t lanes = 0;
        // A byte lane holds at most 255, so a 256th word could carry into the neighbouring lane.
        for (int word = 0; word < 255 && at + 8 <= size; ++word, at += 8) {
            std::uint64_t bytes = 0;
            // The copy allows any alignment. Byte order does not matter, since the lanes are all
            // added up in the end.
            std::memcpy(&bytes, text + at, 8);
            // A byte of `x` is zero where the text has a line feed; the top
            // bit of each such byte, alone, is then set.
            const std::uint64_t x = bytes ^ (ones * '\n');
            // Adding 0x7F to seven bits gives at most 0xFE, so no byte carries into the next. A
            // line feed gives x = 0x00, sum 0x7F, and its inverted top bit counts 1; 'a' gives x =
            // 0x6B, sum 0xEA, and counts 0. The `| x` covers bytes whose top bit alone is set.
            lanes += (~(((x & low7) + low7) | x) >> 7U) & ones;
        }
        // Neighbouring bytes are added into four 16-bit lanes of at most 510. The multiplication
        // then gathers all four in the top 16 bits, where the largest sum, 8 * 255 = 2040, fits.
        lanes = (lanes & pairs) + ((lanes >> 8U) & pairs);
        count += (lanes * 0x0001000100010001U) >> 48U;
    }
    for (; at < size; ++at)
        count += text[at] == '\n' ? 1U : 0U;
    return count;
}

} // namespace

std::uint64_t TRecord::LineOf(std::size_t offset) const
{
    // An offset past the end counts the whole text. The byte at the offset is not counted itself,
    // so a line feed belongs to the line it ends.
    const auto end = Text.begin() + static_cast<std::ptrdiff_t>(std::min(offset, Text.size()));
    return Line + static_cast<std::uint64_t>(std::count(Text.begin(), end, '\n'));
}

TRecordReader::TRecordReader(TTextDecoder& decoder, char separator)
    : decoder(&decoder), separator(separator)
{
}

// With no decoder and `ended` set, the reader is at its end until Restart hands it text.
TRecordReader::TRecordReader(char separator) : separator(separator), ended(true) {}

void TRecordReader::Restart(std::string_view text, std::uint64_t firstLine)
{
    // Emptied before Reserve, so that growing the buffer does not carry old bytes along.
    filled = 0;
    Reserve(text.size());
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!text.empty())
        std::memcpy(buffer.get(), text.data(), text.size());
    filled = text.size();
    position = 0;
    // The copied text is all there is, so Fill must not look for more.
    ended = true;
    line = firstLine;
    failure.reset();
}

void TRecordReader::Reserve(std::size_t size)
{
    GrowKeeping(buffer, capacity, size, filled);
}

// The unread bytes may move to the front or into a larger buffer here, so pointers into the buffer
// do not survive an Ensure that has to read; offsets from `position` do. On false, fewer than
// `count` bytes are available, but those remain readable.
bool TRecordReader::Fill(std::size_t count)
{
    while (filled - position < count) {
        if (ended)
            return false;
        if (position > 0) {
            std::memmove(buffer.get(), buffer.get() + position, filled - position);
            filled -= position;
            position = 0;
        }
        Reserve(filled + ReadBufferSize);
        // If this read throws, `filled` and `position` still describe the bytes that arrived
        // before it, which NextRecords relies on.
        const std::size_t got =
            decoder == nullptr ? 0 : decoder->Read(buffer.get() + filled, ReadBufferSize);
        filled += got;
        if (got == 0)
            ended = true;
    }
    return true;
}

void TRecordReader::SkipLine()
{
    // Quotes mean nothing here: a bad record ends at the next line feed even if a quote stands
    // before it. The Skipping state of ScanRecordEnds follows the same rule.
    while (Ensure(1)) {
        const char c = buffer[position++];
        if (c == '\n') {
            ++line;
            return;
        }
    }
}

TReadResult TRecordReader::Next(TRecord& record, TRecordError& error)
{
    record.Text.clear();
    record.Ends.clear();
    record.Line = line;
    if (!Ensure(1))
        return TReadResult::End;

    // A separator leads to another round even when the text ends there, so "Jan," gives two
    // fields, the second one empty.
    for (;;) {
        // One field, quoted or not, then what follows it.
        if (Ensure(1) && buffer[position] == '"') {
            // Kept because `line` moves on with the line breaks inside the field, while the error
            // has to name the opening quote's line.
            const std::uint64_t opened = line;
            ++position;
            for (;;) {
                if (!Ensure(1)) {
                    record.Ends.push_back(record.Text.size());
                    error = {opened, "a quote opened here is never closed"};
                    return TReadResult::Bad;
                }
                // Taken anew in each round, since Ensure may have moved the buffer.
                const char* start = buffer.get() + position;
                const char* stop = buffer.get() + filled;
                const char* quote = std::find(start, stop, '"');
                record.Text.append(start, quote);
                line += static_cast<std::uint64_t>(std::count(start, quote, '\n'));
                position = static_cast<std::size_t>(quote - buffer.get());
                // No quote in the buffered bytes: they are already appended, so the next round
                // fetches more.
                if (quote == stop)
                    continue;
                ++position;
                // Ensure fetches the byte after the quote if needed, so a doubled quote split
                // between two reads is still recognised as one.
                if (Ensure(1) && buffer[position] == '"') {
                    record.Text += '"';
                    ++position;
                    continue;
                }
                break;
            }
            if (Ensure(1)) {
                // These bytes are just looked at; the code after the field consumes them. A CR
                // with no LF behind it counts as text after the quote, also at the very end.
                const char c = buffer[position];
                const bool lineEnd =
                    c == '\n' || (c == '\r' && Ensure(2) && buffer[position + 1] == '\n');
                if (c != separator && !lineEnd) {
                    // Ending the field first makes the size of Ends the column's number, counted
                    // from 1. The bad record keeps the fields read so far.
                    record.Ends.push_back(record.Text.size());
                    error = {line, "text after the closing quote of column " +
                                       std::to_string(record.Ends.size())};
                    SkipLine();
                    return TReadResult::Bad;
                }
            }
        } else {
            for (;;) {
                if (!Ensure(1))
                    break;
                const char* start = buffer.get() + position;
                const char* stop = buffer.get() + filled;
                const char* end = start;
                while (end != stop && *end != separator && *end != '\n' && *end != '\r')
                    ++end;
                record.Text.append(start, end);
                position = static_cast<std::size_t>(end - buffer.get());
                if (end == stop)
                    continue;
                if (*end == '\r') {
                    // CR ends the record only before LF; alone it is text.
                    if (Ensure(2) && buffer[position + 1] == '\n')
                        break;
                    record.Text += '\r';
                    ++position;
                    continue;
                }
                break;
            }
        }
        record.Ends.push_back(record.Text.size());

        // The text ended without a line break: still a whole record, but `line` does not advance.
        if (!Ensure(1))
            return TReadResult::Record;
        const char c = buffer[position++];
        if (c == separator)
            continue;
        // A lone CR was already taken as text or refused, so an LF is certain to follow.
        if (c == '\r')
            ++position; // the LF of CRLF
        ++line;
        return TReadResult::Record;
    }
}

// This repeats Next's rules without copying fields, so a change to where Next ends a record must
// be made here too; otherwise pieces would be cut inside records. The state is handed back through
// `scan`, so a later call can go on at `to` without reading the earlier bytes again.
std::size_t TRecordReader::ScanRecordEnds(std::size_t from, std::size_t to, TScan& scan) const
{
    const char* text = buffer.get() + position;
    const auto find = [&](std::size_t at, char c) {
        const void* found = std::memchr(text + at, c, to - at);
        return found == nullptr ? to
                                : static_cast<std::size_t>(static_cast<const char*>(found) - text);
    };
    std::size_t end = 0;
    std::size_t at = from;
    while (at < to) {
        switch (scan) {
        case TScan::FieldStart:
        case TScan::Unquoted: {
            // Only a quote at a field's start opens a quoted field; until the
            // next quote every line feed ends a record.
            const std::size_t quote = find(at, '"');
            if (quote > at) {
                // Searched backwards because just the last record end matters: in "a\nb\nc" the
                // line feed at 3 is met first and gives an end of 4.
                for (std::size_t i = quote; i > at; --i) {
                    if (text[i - 1] == '\n') {
                        end = i;
                        break;
                    }
                }
                // The byte before the quote tells whether a field starts there. If no quote was
                // found, it tells the next call how to go on. With the quote right at `at`, the
                // state passed in already holds the answer.
                const char before = text[quote - 1];
                scan = before == separator || before == '\n' ? TScan::FieldStart : TScan::Unquoted;
            }
            if (quote == to)
                return end;
            // The quote in Ja"n is plain text, so the scan stays outside quotes.
            scan = scan == TScan::FieldStart ? TScan::Quoted : TScan::Unquoted;
            at = quote + 1;
            break;
        }
        case TScan::Quoted: {
            // Line feeds passed over here belong to the field and end nothing.
            const std::size_t quote = find(at, '"');
            if (quote == to)
                return end;
            scan = TScan::QuoteSeen;
            at = quote + 1;
            break;
        }
        case TScan::QuoteSeen: {
            // A doubled quote, or what follows the closing one.
            const char c = text[at++];
            if (c == '"') {
                scan = TScan::Quoted;
            } else if (c == separator) {
                scan = TScan::FieldStart;
            } else if (c == '\n') {
                scan = TScan::FieldStart;
                end = at;
            } else {
                // CR needs a state of its own because the scanned stretch may stop between it and
                // its LF.
                scan = c == '\r' ? TScan::QuoteSeenCr : TScan::Skipping;
            }
            break;
        }
        case TScan::QuoteSeenCr:
            if (text[at++] == '\n') {
                scan = TScan::FieldStart;
                end = at;
            } else {
                scan = TScan::Skipping;
            }
            break;
        case TScan::Skipping: {
            // Text after a closing quote: the record is bad, and ends with
            // its line.
            const std::size_t lineFeed = find(at, '\n');
            if (lineFeed == to)
                return end;
            scan = TScan::FieldStart;
            at = lineFeed + 1;
            end = at;
            break;
        }
        }
    }
    return end;
}

std::uint64_t TRecordReader::NextRecords(std::string& text, std::size_t size)
{
    text.clear();
    // The failure that a call before held back, now that its records are out.
    const auto throwFailure = [this] {
        // Copied and cleared before the throw, so that one failure is reported once.
        const TReadError error = *failure;
        failure.reset();
        throw error;
    };
    if (failure)
        throwFailure();
    // A read that fails ends the text here; the whole records before it go
    // out first.
    const auto more = [&](std::size_t count) {
        try {
            // The result is not needed: the caller works out from `filled` and `position` how much
            // has arrived.
            static_cast<void>(Ensure(count));
        } catch (const TReadError& error) {
            failure = error;
        }
    };
    more(size);
    TScan scan = TScan::FieldStart;
    std::size_t available = filled - position;
    // The buffer may hold more than was asked for; stopping the first scan at `size` keeps pieces
    // of short records within it.
    std::size_t scanned = std::min(available, size);
    std::size_t end = ScanRecordEnds(0, scanned, scan);
    // A record longer than `size`: on to its end.
    while (end == 0 && (scanned < available || (!ended && !failure))) {
        if (scanned == available) {
            // One byte more than is there forces a read. The offsets stay right even if the buffer
            // moves, because they count from `position`.
            more(available + 1);
            available = filled - position;
            continue;
        }
        end = ScanRecordEnds(scanned, available, scan);
        scanned = available;
    }
    // The text's last record may end with the text.
    if (ended && !failure && scanned == available)
        end = available;
    // Here no whole record is left to hand out. Otherwise the failure stays stored for the next
    // call.
    if (end == 0 && failure)
        throwFailure();
    const std::uint64_t first = line;
    text.assign(buffer.get() + position, end);
    // All line feeds count, also those inside quotes or in skipped text, just as Next counts them;
    // the next piece then starts on the right line.
    line += CountLineFeeds(text.data(), text.size());
    position += end;
    return first;
}
