// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "output.h"

#include "buffering.h"

#include <algorithm>
#include <array>

namespace
{

constexpr std::string_view ErrorColumnName = "error";

// The longest caption, so that the text format's values line up.
constexpr std::size_t CaptionWidth =
    std::max_element(FigureColumns.begin(), FigureColumns.end(),
                     [](const TFigureColumn& a, const TFigureColumn& b) {
                         return a.Caption.size() < b.Caption.size();
                     })
        ->Caption.size();

} // namespace

TRecordWriter::TRecordWriter(TOutputSink& sink, TLayout layout)
    : sink(sink), layout(std::move(layout))
{
    buffer.reserve(WriteBufferSize + 4096);
}

void TRecordWriter::Field(std::string_view text, bool first)
{
    const char separator = layout.Format == TFormat::Tsv ? '\t' : ',';
    if (!first)
        buffer += separator;
    const bool quoted = text.find_first_of(layout.Format == TFormat::Tsv ? std::string_view("\t\"\n\r")
                                                                         : std::string_view(",\"\n\r")) !=
                        std::string_view::npos;
    if (!quoted) {
        buffer.append(text);
        return;
    }
    buffer += '"';
    for (const char c : text) {
        if (c == '"')
            buffer += '"';
        buffer += c;
    }
    buffer += '"';
}

void TRecordWriter::JsonString(std::string_view text)
{
    static constexpr std::array<char, 16> hex{'0', '1', '2', '3', '4', '5', '6', '7',
                                              '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    buffer += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            buffer += '\\';
            buffer += c;
        } else if (c == '\n') {
            buffer += "\\n";
        } else if (c == '\r') {
            buffer += "\\r";
        } else if (c == '\t') {
            buffer += "\\t";
        } else if (byte < 0x20) {
            buffer += "\\u00";
            buffer += hex[byte >> 4U];
            buffer += hex[byte & 0xFU];
        } else {
            buffer += c;
        }
    }
    buffer += '"';
}

void TRecordWriter::Header()
{
    if (layout.Format != TFormat::Csv && layout.Format != TFormat::Tsv)
        return;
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
    buffer += '\n';
    EndRecord();
}

void TRecordWriter::Write(const std::vector<std::string_view>& columns, const TFieldTexts& figures,
                          std::string_view error)
{
    const auto figure = [&](const TFigureColumn& column) -> std::string_view {
        return error.empty() ? std::string_view(figures[static_cast<std::size_t>(column.Field)])
                             : std::string_view();
    };
    switch (layout.Format) {
    case TFormat::Csv:
    case TFormat::Tsv: {
        bool first = true;
        for (const std::string_view column : columns) {
            Field(column, first);
            first = false;
        }
        for (const TFigureColumn& column : FigureColumns) {
            Field(figure(column), first);
            first = false;
        }
        if (layout.ErrorColumn)
            Field(error, false);
        buffer += '\n';
        break;
    }
    case TFormat::Jsonl: {
        buffer += '{';
        bool first = true;
        const auto key = [&](std::string_view name) {
            if (!first)
                buffer += ',';
            first = false;
            JsonString(name);
            buffer += ':';
        };
        for (std::size_t i = 0; i < columns.size(); ++i) {
            key(i < layout.Columns.size() ? std::string_view(layout.Columns[i])
                                          : std::string_view());
            JsonString(columns[i]);
        }
        for (const TFigureColumn& column : FigureColumns) {
            key(column.Column);
            JsonString(figure(column));
        }
        if (layout.ErrorColumn) {
            key(ErrorColumnName);
            if (error.empty())
                buffer += "null";
            else
                JsonString(error);
        }
        buffer += "}\n";
        break;
    }
    case TFormat::Text: {
        // Records apart by a blank line; each starts with its own columns.
        if (records > 0)
            buffer += '\n';
        if (layout.ShowColumns) {
            for (std::size_t i = 0; i < columns.size(); ++i) {
                if (i > 0)
                    buffer += ' ';
                buffer.append(columns[i]);
            }
            buffer += '\n';
        }
        if (!error.empty()) {
            buffer += "error: ";
            buffer.append(error);
            buffer += '\n';
            break;
        }
        for (const TFigureColumn& column : FigureColumns) {
            buffer.append(column.Caption);
            buffer.append(CaptionWidth + 2 - column.Caption.size(), ' ');
            const std::string_view field = DisplayFieldName(column.Field);
            buffer.append(field);
            if (const std::string_view value = figure(column); !value.empty()) {
                buffer.append(8 - field.size(), ' ');
                buffer.append(value);
            }
            buffer += '\n';
        }
        break;
    }
    }
    ++records;
    EndRecord();
}

void TRecordWriter::EndRecord()
{
    if (buffer.size() >= WriteBufferSize)
        Flush();
}

void TRecordWriter::Flush()
{
    if (buffer.empty())
        return;
    sink.Write(buffer);
    buffer.clear();
}
