// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include "textdecoding.h"

#include <cstdint>
#include <memory>
#include <optional>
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
    // A reader of the text that Restart gives it, and of nothing else.
    explicit TRecordReader(char separator);

    // Reads the next record. Bad: `error` says what is wrong and the reader
    // has moved on to the next line (or to the end, for a quote never closed).
    // Throws TReadError when the file cannot be read.
    TReadResult Next(TRecord& record, TRecordError& error);

    // Moves the text of the next whole records into `text`: as many as end
    // within `size` bytes, or the one record that is longer; nothing at the
    // end. Gives the line on which that text starts. Each piece starts where a
    // record starts, so that a reader of text alone reads from it the records
    // that Next would have read. When the file cannot be read further, the
    // records before are handed out first and the next call throws
    // TReadError.
    std::uint64_t NextRecords(std::string& text, std::size_t size);

    // Reads `text` from here on, as the file's text from line `line`.
    void Restart(std::string_view text, std::uint64_t firstLine);

    // The line on which the next record starts.
    [[nodiscard]] std::uint64_t Line() const { return line; }

private:
    // Where a scan for the ends of records stands.
    enum class TScan { FieldStart, Unquoted, Quoted, QuoteSeen, QuoteSeenCr, Skipping };

    // Room for `size` bytes in the buffer, what it holds kept.
    void Reserve(std::size_t size);
    // Makes at least `count` bytes available unless the text ends first.
    bool Ensure(std::size_t count) { return filled - position >= count || Fill(count); }
    bool Fill(std::size_t count);
    void SkipLine();
    // Follows the text from `from` to `to` (offsets from the position) as
    // Next reads it, `scan` saying where the scan stood at `from`; gives the
    // offset just past the last record that ends there, or 0.
    std::size_t ScanRecordEnds(std::size_t from, std::size_t to, TScan& scan) const;

    TTextDecoder* decoder = nullptr;
    char separator;
    std::unique_ptr<char[]> buffer;
    std::size_t capacity = 0;
    // The bytes read into the buffer; the next one to read.
    std::size_t filled = 0;
    std::size_t position = 0;
    bool ended = false;
    std::uint64_t line = 1;
    std::optional<TReadError> failure;
};
