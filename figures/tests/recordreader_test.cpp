// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "recordreader.h"
#include "sources.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{

// A record as the test writes it: its fields, or an error's line and words.
struct Read {
    std::vector<std::string> fields;
    // For a bad record this is the error's line, which can differ from the line where the record
    // starts.
    std::uint64_t line = 0;
    std::string error;
    // Compares fields, line and error together, so one EXPECT_EQ on two lists checks all of them.
    bool operator==(const Read&) const = default;
};

// GoogleTest prints values with this operator, so a failed comparison shows the records in
// readable form.
std::ostream& operator<<(std::ostream& out, const Read& read)
{
    out << "line " << read.line << ":";
    for (const std::string& field : read.fields)
        out << " [" << field << "]";
    if (!read.error.empty())
        out << " error: " << read.error;
    return out;
}

void ReadRest(TRecordReader& reader, std::vector<Read>& reads)
{
    // One record and one error serve the whole text, so anything that Next failed to clear would
    // show up in a later record.
    TRecord record;
    TRecordError error;
    // A bad record does not stop the loop, because Next has already moved past it.
    for (TReadResult result; (result = reader.Next(record, error)) != TReadResult::End;) {
        Read read;
        read.line = record.Line;
        // The fields read before the fault are kept for bad records too, and the expected lists
        // contain them.
        for (std::size_t i = 0; i < record.Size(); ++i)
            read.fields.emplace_back(record.Field(i));
        if (result == TReadResult::Bad) {
            read.line = error.Line;
            read.error = error.Message;
        }
        reads.push_back(read);
    }
}

// `step` limits how many bytes the source gives at a time, which decides where the reader has to
// refill its buffer.
std::vector<Read> ReadAll(const std::string& text, char separator, std::size_t step)
{
    TStringSource source(text, step);
    TTextDecoder decoder(source);
    TRecordReader reader(decoder, separator);
    std::vector<Read> reads;
    ReadRest(reader, reads);
    return reads;
}

// The text cut into pieces of whole records of about `size` bytes, each read
// by a reader of its own, as the command's workers read them.
std::vector<Read> ReadInPieces(const std::string& text, char separator, std::size_t step,
                               std::size_t size)
{
    TStringSource source(text, step);
    TTextDecoder decoder(source);
    TRecordReader reader(decoder, separator);
    // One reader is restarted for each piece, so this also shows that nothing of the piece before
    // is left behind.
    TRecordReader pieceReader(separator);
    std::vector<Read> reads;
    std::string piece;
    for (;;) {
        const std::uint64_t line = reader.NextRecords(piece, size);
        // An empty piece can only mean the end: a blank line still comes as a piece with its line
        // feed in it.
        if (piece.empty())
            break;
        // The line passed on lets records in later pieces carry their line in the whole text.
        pieceReader.Restart(piece, line);
        ReadRest(pieceReader, reads);
    }
    return reads;
}

struct ReaderCase {
    const char* name;
    char separator;
    std::string text;
    std::vector<Read> reads;
};

class RecordReaderTest : public ::testing::TestWithParam<ReaderCase>
{
};

TEST_P(RecordReaderTest, ReadsRecordsWhateverTheReadsSizes)
{
    const ReaderCase& c = GetParam();
    // Small steps split CRLF, doubled quotes and two-byte letters such as á between reads; the
    // largest gives each text in one read.
    for (const std::size_t step : {1, 2, 3, 1 << 20})
        EXPECT_EQ(ReadAll(c.text, c.separator, step), c.reads) << "reads of " << step;
}

TEST_P(RecordReaderTest, ReadsTheSameRecordsInPieces)
{
    const ReaderCase& c = GetParam();
    // A size of 1 makes NextRecords go past the size for any longer record, while 1 << 16 takes
    // each of these texts in one piece. Both must give the list that reading without pieces gives.
    for (const std::size_t step : {1, 3, 1 << 20})
        for (const std::size_t size : {1, 2, 5, 1 << 16})
            EXPECT_EQ(ReadInPieces(c.text, c.separator, step, size), c.reads)
                << "reads of " << step << ", pieces of " << size;
}

INSTANTIATE_TEST_SUITE_P(
    Csv, RecordReaderTest,
    ::testing::Values(
        ReaderCase{"TwoLines",
                   ',',
                   "Jan,Novák\nAnna,Nováková\n",
                   {{{"Jan", "Novák"}, 1, ""}, {{"Anna", "Nováková"}, 2, ""}}},
        ReaderCase{"NoLastLineBreak", ',', "Jan,Novák", {{{"Jan", "Novák"}, 1, ""}}},
        ReaderCase{"CrLf",
                   ',',
                   "Jan,Novák\r\nEva,Malá\r\n",
                   {{{"Jan", "Novák"}, 1, ""}, {{"Eva", "Malá"}, 2, ""}}},
        ReaderCase{"LoneCrIsText", ',', "Ja\rn,N\n", {{{"Ja\rn", "N"}, 1, ""}}},
        ReaderCase{"Empty", ',', "", {}},
        ReaderCase{"BlankLines",
                   ',',
                   "\n\nJan,N\n\n",
                   {{{""}, 1, ""}, {{""}, 2, ""}, {{"Jan", "N"}, 3, ""}, {{""}, 4, ""}}},
        ReaderCase{"EmptyFields", ',', ",\nJan,,\n", {{{"", ""}, 1, ""}, {{"Jan", "", ""}, 2, ""}}},
        ReaderCase{
            "QuotedSeparator", ',', "\"Novák, ml.\",Jan\n", {{{"Novák, ml.", "Jan"}, 1, ""}}},
        ReaderCase{
            "DoubledQuotes", ',', "\"Jan \"\"Honza\"\"\",N\n", {{{"Jan \"Honza\"", "N"}, 1, ""}}},
        ReaderCase{"LineBreaksInside",
                   ',',
                   "\"Jan\nMária\",\"A\r\nB\"\nEva,C\n",
                   {{{"Jan\nMária", "A\r\nB"}, 1, ""}, {{"Eva", "C"}, 4, ""}}},
        ReaderCase{"QuotedEmptyAtEnd", ',', "Jan,\"\"", {{{"Jan", ""}, 1, ""}}},
        ReaderCase{"QuoteInsideUnquoted", ',', "Ja\"n,N\n", {{{"Ja\"n", "N"}, 1, ""}}},
        ReaderCase{
            "QuoteNeverClosed",
            ',',
            "Jan,N\n\"Eva,\nMalá\n",
            {{{"Jan", "N"}, 1, ""}, {{"Eva,\nMalá\n"}, 2, "a quote opened here is never closed"}}},
        ReaderCase{
            "TextAfterClosingQuote",
            ',',
            "\"Jan\"x,N\nEva,M\n",
            {{{"Jan"}, 1, "text after the closing quote of column 1"}, {{"Eva", "M"}, 2, ""}}},
        ReaderCase{"TabsAreTextInCsv", ',', "Jan\tN\n", {{{"Jan\tN"}, 1, ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Tsv, RecordReaderTest,
    ::testing::Values(
        ReaderCase{"TwoColumns", '\t', "Jan\tNovák\r\n", {{{"Jan", "Novák"}, 1, ""}}},
        ReaderCase{"CommasAreText", '\t', "Novák, ml.\tJan\n", {{{"Novák, ml.", "Jan"}, 1, ""}}},
        // As spreadsheets save a cell with a tab or a line break in it.
        ReaderCase{"QuotedAsSpreadsheetsSave",
                   '\t',
                   "\"A\tB\"\t\"C\nD\"\nE\tF\n",
                   {{{"A\tB", "C\nD"}, 1, ""}, {{"E", "F"}, 3, ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Text made of the bytes that steer the reader, in every order: the pieces
// must start exactly where the reader starts a record, or some record of
// these would be read otherwise.
TEST(RecordPiecesTest, CutWhereTheReaderEndsRecords)
{
    // The fixed seed repeats the same texts from run to run with one standard library; the
    // distributions may draw differently in another.
    std::mt19937 random(34);
    for (const char separator : {',', '\t'}) {
        // Quotes, line feeds and the separator are each in here twice, so that they are drawn more
        // often: 2 times in 10 against 1 in 10 for a letter.
        const std::string alphabet = std::string("\"\"\n\r\nab,\t") + separator;
        std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
        // Both bounds are included, so empty texts are tried as well.
        std::uniform_int_distribution<std::size_t> length(0, 120);
        for (int round = 0; round < 300; ++round) {
            std::string text;
            for (std::size_t i = length(random); i > 0; --i)
                text += alphabet[pick(random)];
            // Reading without pieces is the standard here; bad records are compared too, with
            // their lines and messages.
            const std::vector<Read> whole = ReadAll(text, separator, 1 << 20);
            for (const std::size_t step : {1, 4})
                for (const std::size_t size : {1, 3, 8})
                    ASSERT_EQ(ReadInPieces(text, separator, step, size), whole)
                        << testing::PrintToString(text) << " in reads of " << step << ", pieces of "
                        << size;
        }
    }
}

// Bytes that fail to be read after the first `good` of them.
class TFailingSource : public TByteSource
{
public:
    // `good` must not be greater than the number of bytes, since Read copies up to it without
    // another check.
    TFailingSource(std::string bytes, std::size_t good) : bytes(std::move(bytes)), good(good) {}
    std::size_t Read(char* buffer, std::size_t size) override
    {
        // `at` stays where it is, so later reads fail in the same way. This source never reports
        // an end, even when `good` covers all its bytes.
        if (at == good)
            throw TReadError{"Input/output error"};
        // At most two bytes a time, so the failure comes after a number of good reads and the
        // reader already holds data when it happens.
        const std::size_t count = std::min({size, good - at, std::size_t{2}});
        std::copy_n(bytes.data() + at, count, buffer);
        at += count;
        return count;
    }

private:
    std::string bytes;
    std::size_t good;
    std::size_t at = 0;
};

TEST(RecordPiecesTest, HandOutTheWholeRecordsBeforeAReadThatFails)
{
    // The first record has 6 bytes and the second 10, so 16 is just past the second one's line
    // feed; "Pe" is never delivered.
    TFailingSource source("Jan,N\n\"Eva\nM\",K\nPe", 16);
    TTextDecoder decoder(source);
    TRecordReader reader(decoder, ',');
    std::string piece;
    // The size is larger than the whole text, so the read fails during this very call, which still
    // has to return both records and hold the error back.
    EXPECT_EQ(reader.NextRecords(piece, 1 << 16), 1U);
    EXPECT_EQ(piece, "Jan,N\n\"Eva\nM\",K\n");
    // The text handed out holds three line feeds, one of them inside quotes: 1 + 3 = 4.
    EXPECT_EQ(reader.Line(), 4U);
    // The held error comes out now. The line must not move, as no more text was handed out.
    EXPECT_THROW(static_cast<void>(reader.NextRecords(piece, 1 << 16)), TReadError);
    EXPECT_EQ(reader.Line(), 4U);
}

TEST(RecordLineTest, NamesTheLineOfAByteInsideAQuotedField)
{
    TStringSource source("x,y\n\"a\nb\nc\",d\n");
    TTextDecoder decoder(source);
    TRecordReader reader(decoder, ',');
    TRecord record;
    TRecordError error;
    ASSERT_EQ(reader.Next(record, error), TReadResult::Record);
    ASSERT_EQ(reader.Next(record, error), TReadResult::Record);
    EXPECT_EQ(record.Line, 2u);
    EXPECT_EQ(record.LineOf(0), 2u);
    EXPECT_EQ(record.LineOf(4), 4u);
    EXPECT_EQ(record.LineOf(5), 4u);
}

} // namespace
