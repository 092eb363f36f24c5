// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "recordreader.h"

#include "buffering.h"

#include <algorithm>

std::uint64_t TRecord::LineOf(std::size_t offset) const
{
    const auto end = Text.begin() + static_cast<std::ptrdiff_t>(std::min(offset, Text.size()));
    return Line + static_cast<std::uint64_t>(std::count(Text.begin(), end, '\n'));
}

TRecordReader::TRecordReader(TTextDecoder& decoder, char separator)
    : decoder(decoder), separator(separator)
{
    buffer.reserve(ReadBufferSize + 8);
}

bool TRecordReader::Ensure(std::size_t count)
{
    while (buffer.size() - position < count) {
        if (ended)
            return false;
        buffer.erase(0, position);
        position = 0;
        const std::size_t kept = buffer.size();
        buffer.resize(kept + ReadBufferSize);
        const std::size_t got = decoder.Read(buffer.data() + kept, ReadBufferSize);
        buffer.resize(kept + got);
        if (got == 0)
            ended = true;
    }
    return true;
}

void TRecordReader::SkipLine()
{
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

    for (;;) {
        // One field, quoted or not, then what follows it.
        if (Ensure(1) && buffer[position] == '"') {
            const std::uint64_t opened = line;
            ++position;
            for (;;) {
                if (!Ensure(1)) {
                    record.Ends.push_back(record.Text.size());
                    error = {opened, "a quote opened here is never closed"};
                    return TReadResult::Bad;
                }
                const char* start = buffer.data() + position;
                const char* stop = buffer.data() + buffer.size();
                const char* quote = std::find(start, stop, '"');
                record.Text.append(start, quote);
                line += static_cast<std::uint64_t>(std::count(start, quote, '\n'));
                position = static_cast<std::size_t>(quote - buffer.data());
                if (quote == stop)
                    continue;
                ++position;
                if (Ensure(1) && buffer[position] == '"') {
                    record.Text += '"';
                    ++position;
                    continue;
                }
                break;
            }
            if (Ensure(1)) {
                const char c = buffer[position];
                const bool lineEnd =
                    c == '\n' || (c == '\r' && Ensure(2) && buffer[position + 1] == '\n');
                if (c != separator && !lineEnd) {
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
                const char* start = buffer.data() + position;
                const char* stop = buffer.data() + buffer.size();
                const char* end = start;
                while (end != stop && *end != separator && *end != '\n' && *end != '\r')
                    ++end;
                record.Text.append(start, end);
                position = static_cast<std::size_t>(end - buffer.data());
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

        if (!Ensure(1))
            return TReadResult::Record;
        const char c = buffer[position++];
        if (c == separator)
            continue;
        if (c == '\r')
            ++position; // the LF of CRLF
        ++line;
        return TReadResult::Record;
    }
}
