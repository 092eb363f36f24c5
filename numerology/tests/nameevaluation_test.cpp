// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "lettertable.h"
#include "nameevaluation.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// A text and what its evaluation must leave in the state. The name is the test's suffix and must
// be unique.
struct NameCase {
    const char* name;
    std::u32string text;
    bool found;
    std::string list;
    std::int64_t total;
    std::int32_t initial;
};

class EvaluateNameTest : public ::testing::TestWithParam<NameCase>
{
protected:
    void SetUp() override { BuildLetterTable(); }
};

TEST_P(EvaluateNameTest, BuildsListTotalAndInitial)
{
    const NameCase& c = GetParam();
    // The same state is evaluated twice, so a list, total or initial that was added to instead of
    // rebuilt would show. Values is not compared, since it keeps older entries.
    TNameState state;
    // A previous name must leave nothing behind.
    ASSERT_TRUE(EvaluateName(state, U"Zuzana"));

    EXPECT_EQ(EvaluateName(state, c.text), c.found);
    EXPECT_EQ(state.List, c.list);
    EXPECT_EQ(state.Total, c.total);
    EXPECT_EQ(state.Initial, c.initial);
}

// A mark cancels only the character directly before it. In StackedMarks the first mark cancels the
// a, the second follows a mark that has no value anyway, and b still gives 2. JustOutsideMarks
// uses the code points on either side of the first block. The initial looks at the very first
// character, so a leading blank gives 0 although the list is filled. NulInside passes its length
// because the constructor would otherwise stop at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Names, EvaluateNameTest,
    ::testing::Values(
        NameCase{"Jan", U"Jan", true, "1,1,5,", 7, 1},
        NameCase{"JanUpper", U"JAN", true, "1,1,5,", 7, 1},
        NameCase{"JanLower", U"jan", true, "1,1,5,", 7, 1}, NameCase{"Empty", U"", false, "", 0, 0},
        NameCase{"AnnaMaria", U"Anna-Mária", true, "1,5,5,1,4,9,9,1,", 35, 1},
        NameCase{"Lubica", U"Ľubica", true, "3,2,9,3,1,", 18, 0},
        NameCase{"LeadingBlank", U" Jan", true, "1,1,5,", 7, 0},
        NameCase{"DigitsAndBlanks", U"12 3 ", false, "", 0, 0},
        NameCase{"Duro", U"Ďuro", true, "3,9,6,", 18, 0},
        // A letter followed by combining marks is a letter with a diacritic.
        NameCase{"LubicaDecomposed", U"L\u030Cubica", true, "3,2,9,3,1,", 18, 0},
        NameCase{"StackedMarks", U"a\u0301\u0323b", true, "2,", 2, 0},
        NameCase{"MarkAtEnd", U"Jana\u0301", true, "1,1,5,", 7, 1},
        NameCase{"MarkExtended", U"a\u1AB0", false, "", 0, 0},
        NameCase{"MarkSupplement", U"a\u1DFF", false, "", 0, 0},
        NameCase{"MarkForSymbols", U"a\u20D0", false, "", 0, 0},
        NameCase{"MarkHalf", U"a\uFE2F", false, "", 0, 0},
        NameCase{"MarkAfterNonLetter", U"-\u0301a", true, "1,", 1, 0},
        NameCase{"JustOutsideMarks", U"a\u02FF\u0370", true, "1,", 1, 1},
        // Look-alikes are not the Latin letters; nothing is normalised or case-mapped.
        NameCase{"KelvinSign", U"\u212Aa", true, "1,", 1, 0},
        NameCase{"FullwidthAndMath", U"\uFF21\U0001D400b", true, "2,", 2, 0},
        NameCase{"SharpSAndDotlessI", U"ß\u0131\u0130", false, "", 0, 0},
        NameCase{"LoneSurrogateAndEmoji", U"\xD800\U0001F600a", true, "1,", 1, 0},
        NameCase{"NulInside", std::u32string(U"a\0b", 3), true, "1,2,", 3, 1}),
    [](const auto& info) { return std::string(info.param.name); });

class NameStateTest : public ::testing::Test
{
protected:
    void SetUp() override { BuildLetterTable(); }
};

TEST_F(NameStateTest, ValuesHoldEachLetterAtItsPositionAndKeepTheRest)
{
    TNameState state;
    // No letter has the value -1, so an entry that still holds it was not written.
    state.Values.fill(-1);
    ASSERT_TRUE(EvaluateName(state, U"J-n"));
    EXPECT_EQ(state.Values[0], 1);
    // The hyphen keeps its position but writes nothing, so n lands at index 2 and not 1. Index 3
    // lies past the text and is also left alone.
    EXPECT_EQ(state.Values[1], -1);
    EXPECT_EQ(state.Values[2], 5);
    EXPECT_EQ(state.Values[3], -1);
}

TEST_F(NameStateTest, LettersPastPositionThirtyCountButAreNotStored)
{
    // 40 letters: the first 30 fill Values, the rest only count. Under the
    // sanitizer build any write past Values would fail this test.
    const std::u32string text(40, U'z');
    TNameState state;
    ASSERT_TRUE(EvaluateName(state, text));
    // Each z is worth 8, so the total is 320, and each adds a digit and a comma to the list, 80
    // characters in all. Both go on past the 30 entries of Values.
    EXPECT_EQ(state.Total, 40 * 8);
    EXPECT_EQ(state.List.size(), 80u);
    for (int value : state.Values)
        EXPECT_EQ(value, 8);
}

TEST_F(NameStateTest, TextWithoutLettersResetsTheState)
{
    TNameState state;
    ASSERT_TRUE(EvaluateName(state, U"Novak"));
    // The false result and the reset go together: a caller that skips its display on false still
    // has an emptied state for the next calculation.
    EXPECT_FALSE(EvaluateName(state, U"1 2"));
    EXPECT_EQ(state.List, "");
    EXPECT_EQ(state.Total, 0);
    EXPECT_EQ(state.Initial, 0);
}

TEST_F(NameStateTest, SurnameStartingWithALetterWithoutValueHasInitialZero)
{
    TNameState state;
    ASSERT_TRUE(EvaluateName(state, U"Novak"));
    // N is at index 13, so 13 % 9 + 1 = 5. Starting from a nonzero initial proves that the
    // surnames below reset it.
    ASSERT_EQ(state.Initial, 5);
    // Each first letter is a single code point outside A to Z, so it gives no initial, while the
    // plain letters after it still make the evaluation succeed. The state is reused from one
    // surname to the next.
    for (const std::u32string surname : {U"Ďurica", U"Šimko", U"Čech"}) {
        EXPECT_TRUE(EvaluateName(state, surname));
        EXPECT_EQ(state.Initial, 0);
    }
}

} // namespace
