// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "command.h"

#include "namefigures.h"
#include "options.h"
#include "output.h"
#include "platform.h"
#include "recordreader.h"
#include "textdecoding.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>

namespace
{

constexpr std::string_view ProgramName = "sarvelo-figures";

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

TInputFormat FormatFromName(const std::string& path)
{
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return TInputFormat::Csv;
    const std::string extension = Lower(path.substr(dot + 1));
    // What spreadsheets save as "Unicode text" is tab-separated .txt.
    if (extension == "tsv" || extension == "tab" || extension == "txt")
        return TInputFormat::Tsv;
    return TInputFormat::Csv;
}

bool IsNumber(std::string_view text)
{
    return !text.empty() && text.size() < 10 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

struct TBadData {
    std::uint64_t Line = 0;
    std::string Message;
};

class TFileRun
{
public:
    TFileRun(const TOptions& options, TOutputSink& sink)
        : options(options), sink(sink),
          displayName(options.Input == "-" ? "(standard input)" : options.Input)
    {
    }

    int Run();

private:
    void Report(std::uint64_t line, std::string_view message) const
    {
        WriteStandardError(displayName + ":" + std::to_string(line) + ": " + std::string(message) +
                           "\n");
    }
    std::size_t ColumnIndex(const std::string& column, std::size_t fallback,
                            const TRecord& header) const;
    std::string ColumnLabel(std::size_t index) const
    {
        std::string label = "column " + std::to_string(index + 1);
        if (options.Header && index < names.size())
            label += " (" + names[index] + ")";
        return label;
    }
    // The figures of one record that was read whole, or why it has none.
    std::optional<TBadData> Figures(const TRecord& record);
    // Writes a record that has no figures in place: what there is of its
    // columns, in valid UTF-8, and its error.
    void WriteBad(const TRecord& record, const TBadData& bad);
    bool Handle(TReadResult result, const TRecord& record, const TRecordError& error);

    const TOptions& options;
    TOutputSink& sink;
    std::string displayName;
    std::optional<TTextDecoder> decoder;
    std::optional<TRecordWriter> writer;
    TNameFigures figures;
    std::vector<std::string> names;
    std::size_t width = 0;
    std::size_t firstNameIndex = 0;
    std::size_t surnameIndex = 1;
    std::vector<std::string_view> columns;
    std::vector<std::string> sanitized;
    std::u32string firstName;
    std::u32string surname;
    std::u32string scratch;
    std::uint64_t records = 0;
    std::uint64_t badRecords = 0;
};

std::size_t TFileRun::ColumnIndex(const std::string& column, std::size_t fallback,
                                  const TRecord& header) const
{
    if (column.empty())
        return fallback;
    if (IsNumber(column)) {
        const std::size_t number = std::stoul(column);
        if (number == 0)
            throw TUsageError{"columns count from 1; there is no column 0"};
        return number - 1;
    }
    if (!options.Header)
        throw TUsageError{"column '" + column + "' is a name: name columns with --header"};
    for (std::size_t i = 0; i < header.Size(); ++i)
        if (header.Field(i) == column)
            return i;
    throw TBadData{header.Line, "the header has no column named '" + column + "'"};
}

std::optional<TBadData> TFileRun::Figures(const TRecord& record)
{
    if (record.Blank()) {
        columns.assign(width, std::string_view());
        writer->Write(columns, figures.Empty());
        return std::nullopt;
    }
    if (record.Size() != width)
        return TBadData{record.Line, std::string(record.Size() < width ? "too few" : "too many") +
                                         " columns: " + std::to_string(record.Size()) + " where " +
                                         (options.Header ? "the header has " : "the first record has ") +
                                         std::to_string(width)};
    columns.clear();
    std::size_t start = 0;
    for (std::size_t i = 0; i < record.Size(); ++i) {
        const std::string_view field = record.Field(i);
        std::u32string& decoded =
            i == firstNameIndex ? firstName : (i == surnameIndex ? surname : scratch);
        decoded.clear();
        if (const auto bad = DecodeUtf8(field, decoded)) {
            const bool utf16 = decoder->Encoding() != TTextEncoding::Utf8;
            return TBadData{record.LineOf(start + *bad),
                            (utf16 ? "invalid UTF-16 (an unpaired surrogate) in "
                                   : "invalid UTF-8 in ") +
                                ColumnLabel(i)};
        }
        columns.push_back(field);
        start += field.size();
    }
    if (firstNameIndex == surnameIndex)
        surname = firstName;
    writer->Write(columns, figures.Compute(firstName, surname));
    return std::nullopt;
}

void TFileRun::WriteBad(const TRecord& record, const TBadData& bad)
{
    sanitized.clear();
    for (std::size_t i = 0; i < width; ++i)
        sanitized.push_back(i < record.Size() ? SanitizeUtf8(record.Field(i)) : std::string());
    columns.assign(sanitized.begin(), sanitized.end());
    writer->Write(columns, figures.Empty(), "line " + std::to_string(bad.Line) + ": " + bad.Message);
}

// Gives false when the run stops here.
bool TFileRun::Handle(TReadResult result, const TRecord& record, const TRecordError& error)
{
    ++records;
    std::optional<TBadData> bad;
    if (result == TReadResult::Bad)
        bad = TBadData{error.Line, error.Message};
    else
        bad = Figures(record);
    if (!bad)
        return true;
    ++badRecords;
    Report(bad->Line, bad->Message);
    if (!options.KeepGoing)
        return false;
    WriteBad(record, *bad);
    return true;
}

int TFileRun::Run()
{
    std::unique_ptr<TByteSource> source;
    try {
        source = OpenInput(options.Input);
    } catch (const TReadError& error) {
        WriteStandardError(displayName + ": cannot open: " + error.Reason + "\n");
        return ExitBadData;
    }
    decoder.emplace(*source);
    const TInputFormat from = options.From.value_or(
        options.Input == "-" ? TInputFormat::Csv : FormatFromName(options.Input));
    TRecordReader reader(*decoder, from == TInputFormat::Tsv ? '\t' : ',');
    TRecordWriter::TLayout layout;
    layout.Format = options.Format.value_or(from == TInputFormat::Tsv ? TFormat::Tsv : TFormat::Csv);
    layout.ErrorColumn = options.KeepGoing;

    TRecord record;
    TRecordError error;
    TReadResult result = TReadResult::End;
    try {
        TRecord header;
        if (options.Header) {
            result = reader.Next(header, error);
            if (result == TReadResult::Bad) {
                Report(error.Line, error.Message + " (in the header)");
                return ExitBadData;
            }
            for (std::size_t i = 0; i < header.Size(); ++i) {
                std::u32string decoded;
                if (DecodeUtf8(header.Field(i), decoded)) {
                    Report(header.LineOf(0), "invalid text in the header's column " +
                                                 std::to_string(i + 1));
                    return ExitBadData;
                }
                names.emplace_back(header.Field(i));
            }
            width = header.Size();
        }
        firstNameIndex = ColumnIndex(options.FirstNameColumn, 0, header);
        surnameIndex = ColumnIndex(options.SurnameColumn, 1, header);
        const std::size_t needed = std::max(firstNameIndex, surnameIndex) + 1;

        // Without a header the first record that is not blank sets the width,
        // which the output's header needs first.
        std::uint64_t blanksBefore = 0;
        result = reader.Next(record, error);
        if (!options.Header) {
            while (result == TReadResult::Record && record.Blank()) {
                ++blanksBefore;
                result = reader.Next(record, error);
            }
            width = result == TReadResult::Record ? std::max(record.Size(), needed) : needed;
            for (std::size_t i = 0; i < width; ++i)
                names.push_back(i == firstNameIndex ? "first_name"
                                : i == surnameIndex ? "surname"
                                                    : "column" + std::to_string(i + 1));
        } else if (width < needed) {
            Report(header.Line, "the header has " + std::to_string(width) + " columns; column " +
                                    std::to_string(needed) + " was asked for");
            return ExitBadData;
        }
        layout.Columns = names;
        writer.emplace(sink, std::move(layout));
        writer->Header();
        for (; blanksBefore > 0; --blanksBefore) {
            columns.assign(width, std::string_view());
            writer->Write(columns, figures.Empty());
            ++records;
        }
        while (result != TReadResult::End) {
            if (!Handle(result, record, error)) {
                writer->Flush();
                return ExitBadData;
            }
            result = reader.Next(record, error);
        }
        writer->Flush();
    } catch (const TReadError& readError) {
        if (writer)
            writer->Flush();
        WriteStandardError(displayName + ":" + std::to_string(record.Line) +
                           ": cannot read: " + readError.Reason + "\n");
        return ExitBadData;
    } catch (const TBadData& bad) {
        Report(bad.Line, bad.Message);
        return ExitBadData;
    }
    if (badRecords > 0) {
        WriteStandardError(std::string(ProgramName) + ": " + std::to_string(badRecords) + " of " +
                           std::to_string(records) + (records == 1 ? " record was" : " records were") +
                           " bad\n");
        return ExitBadData;
    }
    return ExitSuccess;
}

int OneName(const TOptions& options, TOutputSink& sink)
{
    std::u32string firstName;
    std::u32string surname;
    for (const auto& [text, decoded, what] :
         {std::tuple{&options.FirstName, &firstName, "first name"},
          std::tuple{&options.Surname, &surname, "surname"}}) {
        if (DecodeUtf8(*text, *decoded)) {
            WriteStandardError(std::string(ProgramName) + ": the " + what +
                               " is not valid UTF-8\n");
            return ExitBadData;
        }
    }
    TNameFigures figures;
    TRecordWriter::TLayout layout;
    layout.Format = options.Format.value_or(TFormat::Text);
    layout.Columns = {"first_name", "surname"};
    layout.ShowColumns = false;
    TRecordWriter writer(sink, std::move(layout));
    writer.Header();
    writer.Write({options.FirstName, options.Surname}, figures.Compute(firstName, surname));
    writer.Flush();
    return ExitSuccess;
}

} // namespace

int RunCommand(const std::vector<std::string>& arguments)
{
    TOptions options;
    try {
        options = ParseOptions(arguments);
    } catch (const TUsageError& error) {
        WriteStandardError(std::string(ProgramName) + ": " + error.Message + "\nTry '" +
                           std::string(ProgramName) + " --help' for more information.\n");
        return ExitBadUsage;
    }
    const std::unique_ptr<TOutputSink> sink = StandardOutput();
    try {
        switch (options.Mode) {
        case TOptions::TMode::Help:
            sink->Write(UsageText());
            return ExitSuccess;
        case TOptions::TMode::Version:
            sink->Write(std::string(ProgramName) + " " SARVELO_VERSION "\n");
            return ExitSuccess;
        case TOptions::TMode::OneName:
            return OneName(options, *sink);
        case TOptions::TMode::Input:
            return TFileRun(options, *sink).Run();
        }
    } catch (const TWriteError& error) {
        if (error.ReaderGone)
            return ExitSuccess;
        WriteStandardError(std::string(ProgramName) + ": cannot write the output: " +
                           error.Reason + "\n");
        return ExitBadData;
    } catch (const TUsageError& error) {
        WriteStandardError(std::string(ProgramName) + ": " + error.Message + "\nTry '" +
                           std::string(ProgramName) + " --help' for more information.\n");
        return ExitBadUsage;
    }
    return ExitSuccess;
}
