// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "lettertable.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace
{

class LetterTableTest : public ::testing::Test
{
protected:
    // The table is a global that stays empty until it is built. Building it before each test lets
    // any test run alone or in any order.
    void SetUp() override { BuildLetterTable(); }
};

TEST_F(LetterTableTest, RowsFollowTheNineCycleThroughTheAlphabet)
{
    // One digit per row, A to Z: the cycle restarts at J (index 9) and S (index 18), and Z at
    // index 25 gets 25 % 9 + 1 = 8.
    const std::string expectedValues = "12345678912345678912345678";
    // An assertion that ends the test, because the loop indexes the string by the table's rows.
    ASSERT_EQ(LetterTable.size(), expectedValues.size());
    for (std::size_t row = 0; row < LetterTable.size(); ++row) {
        SCOPED_TRACE(row + 1);
        EXPECT_EQ(LetterTable[row].Upper, U'A' + row);
        EXPECT_EQ(LetterTable[row].Lower, U'a' + row);
        EXPECT_EQ(LetterTable[row].Value, expectedValues[row] - '0');
    }
}

TEST_F(LetterTableTest, BuildingAgainWritesTheSameTable)
{
    // Plain auto makes a copy here. A reference would follow the rebuild, and the table would be
    // compared with itself.
    const auto before = LetterTable;
    BuildLetterTable();
    for (std::size_t row = 0; row < LetterTable.size(); ++row) {
        EXPECT_EQ(LetterTable[row].Upper, before[row].Upper);
        EXPECT_EQ(LetterTable[row].Lower, before[row].Lower);
        EXPECT_EQ(LetterTable[row].Value, before[row].Value);
    }
}

struct LetterCase {
    const char* name;
    char32_t character;
    // Empty for a character without a value, which differs from a value of 0.
    std::optional<int> value;
};

class LetterValueTest : public ::testing::TestWithParam<LetterCase>
{
protected:
    void SetUp() override { BuildLetterTable(); }
};

TEST_P(LetterValueTest, GivesTheTableValueOrNone)
{
    EXPECT_EQ(LetterValue(GetParam().character), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, LetterValueTest,
    ::testing::Values(
        LetterCase{"UpperA", U'A', 1}, LetterCase{"LowerA", U'a', 1}, LetterCase{"UpperI", U'I', 9},
        LetterCase{"UpperJ", U'J', 1}, LetterCase{"LowerR", U'r', 9}, LetterCase{"UpperS", U'S', 1},
        LetterCase{"UpperZ", U'Z', 8}, LetterCase{"LowerZ", U'z', 8},
        LetterCase{"SCaron", U'Š', std::nullopt}, LetterCase{"ZCaronSmall", U'ž', std::nullopt},
        LetterCase{"AAcuteSmall", U'á', std::nullopt}, LetterCase{"ADiaeresis", U'Ä', std::nullopt},
        LetterCase{"Digit", U'1', std::nullopt}, LetterCase{"Blank", U' ', std::nullopt},
        LetterCase{"Hyphen", U'-', std::nullopt}, LetterCase{"Nul", U'\0', std::nullopt},
        LetterCase{"BeforeA", U'@', std::nullopt}, LetterCase{"AfterZ", U'{', std::nullopt},
        LetterCase{"KelvinSign", U'\u212A', std::nullopt},
        LetterCase{"FullwidthA", U'\uFF21', std::nullopt},
        LetterCase{"DotlessI", U'\u0131', std::nullopt}, LetterCase{"SharpS", U'ß', std::nullopt},
        LetterCase{"LoneSurrogate", U'\xD800', std::nullopt},
        LetterCase{"Emoji", U'\U0001F600', std::nullopt},
        LetterCase{"LastCodePoint", U'\U0010FFFF', std::nullopt},
        LetterCase{"BeyondUnicode", char32_t{0xFFFFFFFF}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
