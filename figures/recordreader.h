// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include "textdecoding.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One record of the input: its fields' bytes back to back, as read, and the
// line of the file where it starts. Reused from record to record, so that
// reading allocates nothing once the largest record has been seen.
struct TRecord {
    std::string Text;
    std::vector<std::size_t> Ends;
    std::uint64_t Line = 0;

    [[nodiscard]] std::size_t Size() const { return Ends.size(); }
    [[nodiscard]] std::string_view Field(std::size_t index) const
    {
        const std::size_t start = index == 0 ? 0 : Ends[index - 1];
        return std::string_view(Text).substr(start, Ends[index] - start);
    }
    // A line with nothing on it.
    [[nodiscard]] bool Blank() const { return Ends.size() == 1 && Text.empty(); }
    // The line of the file on which the byte at `offset` of Text stands:
    // quoted fields may hold line breaks.
    [[nodiscard]] std::uint64_t LineOf(std::size_t offset) const;
};

struct TRecordError {
    std::uint64_t Line = 0;
    std::string Message;
};

enum class TReadResult { Record, End, Bad };

// Reads records of CSV as RFC 4180 has it, or of TSV as spreadsheets save
// it (the same quoting, with tabs between the fields): a field in double
// quotes may hold separators, line breaks and doubled quotes; records end
// with LF or CRLF, the last one perhaps with nothing. A quote inside an
// unquoted field is kept as it is.
class TRecordReader
{
public:
    TRecordReader(TTextDecoder& decoder, char separator);

    // Reads the next record. Bad: `error` says what is wrong and the reader
    // has moved on to the next line (or to the end, for a quote never closed).
    // Throws TReadError when the file cannot be read.
    TReadResult Next(TRecord& record, TRecordError& error);

private:
    // Makes at least `count` bytes available unless the text ends first.
    bool Ensure(std::size_t count);
    void SkipLine();

    TTextDecoder& decoder;
    char separator;
    std::string buffer;
    std::size_t position = 0;
    bool ended = false;
    std::uint64_t line = 1;
};
