// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include "namefigures.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Where the output's bytes go: standard output, a test's string.
class TOutputSink
{
public:
    virtual ~TOutputSink() = default;
    // Writes all of the UTF-8 text, which always ends at a whole character.
    // Throws TWriteError.
    virtual void Write(std::string_view utf8) = 0;
    // Writes the pieces one after the other, as one write where the system
    // has one. Throws TWriteError.
    virtual void WritePieces(std::span<const std::string_view> pieces)
    {
        for (const std::string_view piece : pieces)
            Write(piece);
    }
};

struct TWriteError {
    std::string Reason;
    // The reader went away (`| head`): nothing to report.
    bool ReaderGone = false;
};

enum class TFormat { Csv, Tsv, Jsonl, Text };

// Writes records in one of the formats, gathered in large blocks that go to
// the sink whole, at a record's end.
class TRecordWriter
{
public:
    struct TLayout {
        TFormat Format = TFormat::Csv;
        // The input's column names; the figures' names follow them.
        std::vector<std::string> Columns;
        // A last column saying why a record has no figures.
        bool ErrorColumn = false;
        // Text: whether a record's own columns come before its figures.
        bool ShowColumns = true;
    };

    // `room`: the bytes gathered before the buffer grows; one name needs a
    // page, a batch of a file's records more.
    TRecordWriter(TOutputSink& sink, TLayout layout, std::size_t room = 4096);

    // The header row of CSV and TSV; nothing for the other formats.
    void Header();
    // One record: its columns, then its figures or, when `error` is not
    // empty, that error in their place.
    void Write(const std::vector<std::string_view>& columns, const TFieldViews& figures,
               std::string_view error = {});
    void Write(const std::vector<std::string_view>& columns, const TFieldTexts& figures,
               std::string_view error = {});
    // Hands what is gathered to the sink.
    void Flush();

    // Bytes gathered, of which the first Size are written.
    struct TBlock {
        std::unique_ptr<char[]> Bytes;
        std::size_t Capacity = 0;
        std::size_t Size = 0;
        [[nodiscard]] std::string_view View() const { return {Bytes.get(), Size}; }
    };
    // Hands what is gathered over as `block`, instead of to the sink, and
    // gathers on in the block's old bytes: no copy of them.
    void TakeBlock(TBlock& block);

private:
    void Field(std::string_view text, bool first);
    // Room for `count` more bytes at the buffer's end.
    char* Room(std::size_t count);
    void Put(std::string_view text);
    void Put(char c) { *Room(1) = c, ++used; }
    void JsonString(std::string_view text);
    // The text format's fifteen lines: caption, display field, figure.
    void TextFigures(const TFieldViews& figures);
    void EndRecord();

    TOutputSink& sink;
    TLayout layout;
    // Grows only for a record larger than a block.
    std::unique_ptr<char[]> buffer;
    std::size_t capacity = 0;
    std::size_t used = 0;
};
