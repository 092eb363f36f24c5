// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "namefigures.h"
#include "output.h"
#include "sources.h"

#include <gtest/gtest.h>

namespace
{

// TRecordWriter's output is compared as text for the CSV, TSV, JSON lines and plain text formats.
// Written runs one record through a writer into a string sink, always with the figures of Jan
// Novák, so its tests differ in format, input columns and error. The writer is flushed before the
// sink's text is read. The plain text test sets up its own writer, without input columns or a
// header.
std::string Written(TFormat format, const std::vector<std::string_view>& columns,
                    std::string_view error = {}, bool errorColumn = false)
{
    TStringSink sink;
    TRecordWriter writer(sink, {format, {"first_name", "surname"}, errorColumn, true});
    // Called for JSON lines too, where the expected text still begins with the record itself.
    writer.Header();
    TNameFigures figures;
    writer.Write(columns, figures.Compute(U"Jan", U"Novák"), error);
    writer.Flush();
    return sink.text;
}

// Just the names of the 15 figures, so that a test can put the input columns before them and the
// error column after them.
constexpr const char* CsvHeader =
    "first_name_list,first_name_total,first_name_folded_total,first_name_initial,"
    "surname_list,surname_total,surname_folded_total,surname_initial,initials_sum,"
    "totals_sum,totals_and_initials_sum,first_name_side,surname_side,sides_sum,"
    "folded_sides_sum";

TEST(RecordWriterTest, CsvHasAHeaderAndQuotesOnlyWhatNeedsIt)
{
    // The letter lists end in a comma and therefore need quotes in CSV. The figures can be checked
    // by hand: 1+1+5 = 7 and 5+6+4+2 = 17, which folds to 1+7 = 8; 7+17 = 24, and with the
    // initials' 1+5 = 6 that makes 30.
    EXPECT_EQ(Written(TFormat::Csv, {"Jan", "Novák, \"ml.\""}),
              std::string("first_name,surname,") + CsvHeader +
                  "\nJan,\"Novák, \"\"ml.\"\"\",\"1,1,5,\",7,7,1,\"5,6,4,2,\",17,8,5,6,24,30,"
                  "13,23,36,9\n");
}

TEST(RecordWriterTest, TsvQuotesTabsAndLineBreaksAsSpreadsheetsReadThem)
{
    const std::string tsv = Written(TFormat::Tsv, {"Jan\tx", "Nov\nák"});
    // The list 1,1,5, stands without quotes here, since a comma separates nothing in TSV. The line
    // feed and the tabs around the columns show that they start the record and are quoted as whole
    // fields.
    EXPECT_NE(tsv.find("\n\"Jan\tx\"\t\"Nov\nák\"\t1,1,5,\t7\t"), std::string::npos) << tsv;
}

TEST(RecordWriterTest, JsonLinesEscapeAndKeepEveryFigureAText)
{
    EXPECT_EQ(Written(TFormat::Jsonl, {"J\"a\\n\x01", "Novák"}),
              "{\"first_name\":\"J\\\"a\\\\n\\u0001\",\"surname\":\"Novák\","
              "\"first_name_list\":\"1,1,5,\",\"first_name_total\":\"7\","
              "\"first_name_folded_total\":\"7\",\"first_name_initial\":\"1\","
              "\"surname_list\":\"5,6,4,2,\",\"surname_total\":\"17\","
              "\"surname_folded_total\":\"8\",\"surname_initial\":\"5\","
              "\"initials_sum\":\"6\",\"totals_sum\":\"24\","
              "\"totals_and_initials_sum\":\"30\",\"first_name_side\":\"13\","
              "\"surname_side\":\"23\",\"sides_sum\":\"36\",\"folded_sides_sum\":\"9\"}\n");
}

TEST(RecordWriterTest, AnErrorTakesThePlaceOfTheFigures)
{
    // Two input columns, 15 figures and the error make 18 columns, so a line has 17 commas even
    // when the figures are left out.
    EXPECT_EQ(Written(TFormat::Csv, {"Jan", ""}, "line 2: too few columns", true),
              std::string("first_name,surname,") + CsvHeader +
                  ",error\nJan,,,,,,,,,,,,,,,,,line 2: too few columns\n");
    // With an error column but no error the key is still written, as null, so the lines keep the
    // same keys.
    const std::string json = Written(TFormat::Jsonl, {"Jan", "N"}, {}, true);
    EXPECT_NE(json.find(",\"error\":null}\n"), std::string::npos) << json;
}

TEST(RecordWriterTest, TextNamesEachFigureAndItsField)
{
    TStringSink sink;
    TRecordWriter writer(sink, {TFormat::Text, {}, false, false});
    TNameFigures figures;
    writer.Write({}, figures.Compute(U"Jan", U"Novák"));
    writer.Flush();
    // The lines follow the same order of figures as the CSV header, not the numbers of the fields.
    // The padding lines up the values and is part of what is compared.
    EXPECT_EQ(sink.text, "first-name letter list      Edit3   1,1,5,\n"
                         "first-name total            Edit5   7\n"
                         "first-name folded total     Edit9   7\n"
                         "first-name initial          Edit11  1\n"
                         "surname letter list         Edit4   5,6,4,2,\n"
                         "surname total               Edit6   17\n"
                         "surname folded total        Edit10  8\n"
                         "surname initial             Edit12  5\n"
                         "sum of the initials         Edit8   6\n"
                         "sum of the totals           Edit13  24\n"
                         "sum of totals and initials  Edit14  30\n"
                         "first-name side             Edit16  13\n"
                         "surname side                Edit17  23\n"
                         "sum of the sides            Edit18  36\n"
                         "folded sum of the sides     Edit7   9\n");
}

} // namespace
