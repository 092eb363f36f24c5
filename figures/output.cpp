// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "output.h"

#include "buffering.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace
{

// Serves both as the header's last column in CSV and TSV and as the key in JSON Lines.
constexpr std::string_view ErrorColumnName = "error";

// The longest caption, so that the text format's values line up.
constexpr std::size_t CaptionWidth =
    std::max_element(FigureColumns.begin(), FigureColumns.end(),
                     [](const TFigureColumn& a, const TFigureColumn& b) {
                         return a.Caption.size() < b.Caption.size();
                     })
        ->Caption.size();

// Padding is cut from this with substr, which stops at its end: it has to stay at least as long as
// the widest gap TextFigures asks for.
constexpr std::string_view Spaces = "                                ";

// Builds a lookup table at compile time, so that testing a byte costs one index.
constexpr std::array<bool, 256> SpecialBytes(std::string_view bytes)
{
    // Indexed through unsigned char, since a plain char may be signed and the bytes of an accented
    // letter would then give negative indexes.
    std::array<bool, 256> special{};
    for (const char c : bytes)
        special[static_cast<unsigned char>(c)] = true;
    return special;
}

// What makes a field need quotes.
constexpr std::array<bool, 256> CsvSpecial = SpecialBytes(",\"\n\r");
// Each format quotes for its own separator only: "1,2" gets quotes in CSV and stays bare in TSV.
constexpr std::array<bool, 256> TsvSpecial = SpecialBytes("\t\"\n\r");

// The most a field can take: the separator, the quotes and each byte a
// doubled quote.
constexpr std::size_t MostBytes(std::size_t size)
{
    // For the three bytes a"b this gives 9; the field really takes 7 with its separator: the
    // comma, two outer quotes, a, two quotes and b.
    return 2 * size + 3;
}

// Writes the field at `out`, which has room for its most, and gives where it
// ends. Copied as it is up to the first byte that needs quotes, which few
// names have (and every list).
char* PutField(char* out, std::string_view text, const std::array<bool, 256>& special)
{
    char* const field = out;
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at != end && !special[static_cast<unsigned char>(*at)])
        *out++ = *at++;
    // An empty text ends here too, and writes nothing.
    if (at == end)
        return out;
    // Starts over from the field's beginning, writing over the part already copied, because the
    // opening quote has to come first. A "B" thus becomes "A ""B""".
    out = field;
    *out++ = '"';
    for (const char c : text) {
        if (c == '"')
            *out++ = '"';
        *out++ = c;
    }
    *out++ = '"';
    return out;
}

} // namespace

// Left as they are, the buffer's bytes cost nothing until they are written.
TRecordWriter::TRecordWriter(TOutputSink& sink, TLayout layout, std::size_t room)
    : sink(sink), layout(std::move(layout)), buffer(std::make_unique_for_overwrite<char[]>(room)),
      capacity(room)
{
}

// The separator goes before a field rather than after it, so a row needs no trimming at its end.
void TRecordWriter::Field(std::string_view text, bool first)
{
    const bool tsv = layout.Format == TFormat::Tsv;
    char* out = Room(MostBytes(text.size()));
    if (!first)
        *out++ = tsv ? '\t' : ',';
    out = PutField(out, text, tsv ? TsvSpecial : CsvSpecial);
    used = static_cast<std::size_t>(out - buffer.get());
}

// Gives the place to write but doesn't advance `used`; the caller does so after writing. Growth
// may move the buffer, so the pointer holds only until the next call.
char* TRecordWriter::Room(std::size_t count)
{
    GrowKeeping(buffer, capacity, used + count, used);
    return buffer.get() + used;
}

void TRecordWriter::Put(std::string_view text)
{
    char* out = Room(text.size());
    // Most pieces are a few bytes: a loop beats a call.
    if (text.size() <= 16) {
        for (const char c : text)
            *out++ = c;
    } else {
        std::memcpy(out, text.data(), text.size());
    }
    used += text.size();
}

// Escapes what JSON forbids inside a string: quotes, backslashes and bytes below 0x20. Bytes from
// 0x80 up pass through, so letters stay as UTF-8.
void TRecordWriter::JsonString(std::string_view text)
{
    static constexpr std::array<char, 16> hex{'0', '1', '2', '3', '4', '5', '6', '7',
                                              '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    Put('"');
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            Put('\\');
            Put(c);
        } else if (c == '\n') {
            Put("\\n");
        } else if (c == '\r') {
            Put("\\r");
        } else if (c == '\t') {
            Put("\\t");
        } else if (byte < 0x20) {
            Put("\\u00");
            Put(hex[byte >> 4U]);
            Put(hex[byte & 0xFU]);
        } else {
            Put(c);
        }
    }
    Put('"');
}

void TRecordWriter::Header()
{
    // JSON Lines repeats the names as keys in each record, and text prints captions.
    if (layout.Format != TFormat::Csv && layout.Format != TFormat::Tsv)
        return;
    // Carried across both loops, so that the first figure gets no separator when the layout has no
    // columns of its own.
    bool first = true;
    for (const std::string& column : layout.Columns) {
        Field(column, first);
        first = false;
    }
    for (const TFigureColumn& figure : FigureColumns) {
        Field(figure.Column, first);
        first = false;
    }
    if (layout.ErrorColumn)
        Field(ErrorColumnName, false);
    Put('\n');
    EndRecord();
}

// The views point into `figures` and are used only during this call, so no text is copied.
void TRecordWriter::Write(const std::vector<std::string_view>& columns, const TFieldTexts& figures,
                          std::string_view error)
{
    TFieldViews views;
    std::copy(figures.begin(), figures.end(), views.begin());
    Write(columns, views, error);
}

void TRecordWriter::Write(const std::vector<std::string_view>& columns, const TFieldViews& figures,
                          std::string_view error)
{
    // With an error the figures come out empty but keep their places, so a bad record has as many
    // columns or keys as a good one.
    const auto figure = [&](const TFigureColumn& column) {
        return error.empty() ? figures[static_cast<std::size_t>(column.Field)] : std::string_view();
    };
    switch (layout.Format) {
    case TFormat::Csv:
    case TFormat::Tsv: {
        // Room for the whole record at once.
        std::size_t most = 1;
        // Starting from one byte for the line's end, this adds the most for the same fields that
        // are written below. PutField doesn't check for room, so a field added there has to be
        // counted here too.
        for (const std::string_view column : columns)
            most += MostBytes(column.size());
        for (const TFigureColumn& column : FigureColumns)
            most += MostBytes(figure(column).size());
        if (layout.ErrorColumn)
            most += MostBytes(error.size());
        // The only call to Room for this record, so `out` stays good through all its fields.
        char* out = Room(most);
        const bool tsv = layout.Format == TFormat::Tsv;
        const std::array<bool, 256>& special = tsv ? TsvSpecial : CsvSpecial;
        bool first = true;
        const auto field = [&](std::string_view text) {
            if (!first)
                *out++ = tsv ? '\t' : ',';
            first = false;
            out = PutField(out, text, special);
        };
        for (const std::string_view column : columns)
            field(column);
        for (const TFigureColumn& column : FigureColumns)
            field(figure(column));
        if (layout.ErrorColumn)
            field(error);
        *out++ = '\n';
        used = static_cast<std::size_t>(out - buffer.get());
        break;
    }
    case TFormat::Jsonl: {
        Put('{');
        bool first = true;
        const auto key = [&](std::string_view name) {
            if (!first)
                Put(',');
            first = false;
            JsonString(name);
            Put(':');
        };
        for (std::size_t i = 0; i < columns.size(); ++i) {
            // A record may have more columns than the layout names; the extra ones get an empty
            // key.
            key(i < layout.Columns.size() ? std::string_view(layout.Columns[i])
                                          : std::string_view());
            JsonString(columns[i]);
        }
        // Figures are written as JSON strings, the totals included.
        for (const TFigureColumn& column : FigureColumns) {
            key(column.Column);
            JsonString(figure(column));
        }
        if (layout.ErrorColumn) {
            key(ErrorColumnName);
            if (error.empty())
                Put("null");
            else
                JsonString(error);
        }
        Put("}\n");
        break;
    }
    case TFormat::Text: {
        // A file's records each start with their own columns and end with a
        // blank line, whichever worker writes them.
        if (layout.ShowColumns) {
            for (std::size_t i = 0; i < columns.size(); ++i) {
                if (i > 0)
                    Put(' ');
                Put(columns[i]);
            }
            Put('\n');
        }
        // Text shows an error whether or not the layout has an error column.
        if (!error.empty()) {
            Put("error: ");
            Put(error);
            Put('\n');
        } else {
            TextFigures(figures);
        }
        if (layout.ShowColumns)
            Put('\n');
        break;
    }
    }
    EndRecord();
}

// Captions are padded to two past the longest: "sum of totals and initials" has 26 characters, so
// "surname total" with 13 gets 15 spaces and the field names all start after 28.
void TRecordWriter::TextFigures(const TFieldViews& figures)
{
    for (const TFigureColumn& column : FigureColumns) {
        Put(column.Caption);
        Put(std::string_view(Spaces).substr(0, CaptionWidth + 2 - column.Caption.size()));
        const std::string_view field = DisplayFieldName(column.Field);
        Put(field);
        // An empty figure ends its line after the field's name, without trailing spaces. The
        // padding relies on that name having at most eight characters.
        if (const std::string_view value = figures[static_cast<std::size_t>(column.Field)];
            !value.empty()) {
            Put(std::string_view(Spaces).substr(0, 8 - field.size()));
            Put(value);
        }
        Put('\n');
    }
}

// Checked only once a record is complete, so a block never ends inside one; the buffer may pass
// the limit by the last record's length.
void TRecordWriter::EndRecord()
{
    if (used >= WriteBufferSize)
        Flush();
}

void TRecordWriter::Flush()
{
    if (used == 0)
        return;
    // `used` is reset only after the write, so a sink that throws leaves the bytes counted as
    // gathered.
    sink.Write(std::string_view(buffer.get(), used));
    used = 0;
}

// After the swap the block holds the gathered bytes and the writer holds the block's old ones,
// whose content no longer matters.
void TRecordWriter::TakeBlock(TBlock& block)
{
    std::swap(buffer, block.Bytes);
    std::swap(capacity, block.Capacity);
    block.Size = used;
    used = 0;
    // The block came without bytes, as a new one does: allocate as much as was just handed over,
    // so the next Room has a buffer to work with.
    if (capacity == 0) {
        capacity = block.Capacity;
        buffer = std::make_unique_for_overwrite<char[]>(capacity);
    }
}
