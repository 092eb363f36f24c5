// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "crossfigures.h"
#include "lettertable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace
{

using F = TDisplayField;

// Each parameter pairs a number with the fold expected for it.
class FoldTensTest : public ::testing::TestWithParam<std::pair<std::int64_t, std::int64_t>>
{
};

// The fold is applied a single time and its result may have two digits: 99 gives 9 + 9 = 18, which
// is not folded on to 9.
TEST_P(FoldTensTest, AddsUnitsAndTensOnce)
{
    EXPECT_EQ(FoldTens(GetParam().first), GetParam().second);
}

// The tens are everything above the last digit, not just the second digit: 123 gives 3 + 12 = 15,
// and 4294967296 gives 6 + 429496729 = 429496735, which also needs the input held in 64 bits. The
// input becomes the test's name, so each must be unique, and a negative one would put a minus sign
// where GoogleTest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Numbers, FoldTensTest,
                         ::testing::Values(std::pair<std::int64_t, std::int64_t>{0, 0},
                                           std::pair<std::int64_t, std::int64_t>{7, 7},
                                           std::pair<std::int64_t, std::int64_t>{10, 1},
                                           std::pair<std::int64_t, std::int64_t>{19, 10},
                                           std::pair<std::int64_t, std::int64_t>{29, 11},
                                           std::pair<std::int64_t, std::int64_t>{99, 18},
                                           std::pair<std::int64_t, std::int64_t>{100, 10},
                                           std::pair<std::int64_t, std::int64_t>{123, 15},
                                           std::pair<std::int64_t, std::int64_t>{4294967296,
                                                                                 429496735}),
                         [](const auto& info) { return "Of" + std::to_string(info.param.first); });

// Builds a state by hand, so these tests need neither EvaluateName nor a built letter table.
// Nothing checks that list, total and initial agree, which lets a test pair an empty list with a
// huge total. Values stays all zero.
TNameState stateWith(std::string list, std::int64_t total, std::int32_t initial)
{
    TNameState state;
    state.List = std::move(list);
    state.Total = total;
    state.Initial = initial;
    return state;
}

// Turns the writes into plain name and text pairs in their written order, so that one vector
// comparison covers fields, texts, order and count, and a failure prints readable names.
std::vector<std::pair<std::string, std::string>> asNamesAndTexts(const TCrossRefresh& refresh)
{
    std::vector<std::pair<std::string, std::string>> result;
    for (const TFieldText& write : refresh)
        result.emplace_back(DisplayFieldName(write.Field), write.Text);
    return result;
}

// The á and the Ľ have no value, so neither appears in its list, and the surname's initial is 0.
// The lists add up to 35 and 18, which fold to 5 + 3 = 8 and 8 + 1 = 9.
TEST(CrossFiguresTest, CombinesBothNames)
{
    // Anna-Mária and Ľubica.
    const TCrossFigures figures =
        ComputeCross(stateWith("1,5,5,1,4,9,9,1,", 35, 1), stateWith("3,2,9,3,1,", 18, 0));
    EXPECT_EQ(figures.Edit3, "1,5,5,1,4,9,9,1,");
    EXPECT_EQ(figures.Edit5, 35);
    EXPECT_EQ(figures.Edit9, 8);
    EXPECT_EQ(figures.Edit11, 1);
    EXPECT_EQ(figures.Edit4, "3,2,9,3,1,");
    EXPECT_EQ(figures.Edit6, 18);
    EXPECT_EQ(figures.Edit10, 9);
    EXPECT_EQ(figures.Edit12, 0);
    // The sum of the initials, 1 + 0 = 1, goes into the figures below: 35 + 18 = 53 without it, 35
    // + 1 = 36 and 18 + 1 = 19 for each name, 53 + 1 = 54 for both, and 55 when it is added twice.
    // The last one folds to 5 + 5 = 10.
    EXPECT_EQ(figures.Edit8, 1);
    EXPECT_EQ(figures.Edit13, 53);
    EXPECT_EQ(figures.Edit16, 36);
    EXPECT_EQ(figures.Edit17, 19);
    EXPECT_EQ(figures.Edit14, 54);
    EXPECT_EQ(figures.Edit18, 55);
    EXPECT_EQ(figures.Edit7, 10);
}

// The totals are chosen to add up to exactly 2 to the power of 32, which would become 0 if any
// step narrowed the sum to 32 bits. The initials add 9 + 8 = 17 once in Edit14 and twice in
// Edit18, and 4294967330 folds to 0 + 429496733.
TEST(CrossFiguresTest, TotalsPastThirtyTwoBitsStayExact)
{
    // Held in 64 bits so that max32 + 2 below is itself computed without overflow.
    constexpr std::int64_t max32 = std::numeric_limits<std::int32_t>::max();
    const TCrossFigures figures =
        ComputeCross(stateWith("", max32, 9), stateWith("", max32 + 2, 8));
    EXPECT_EQ(figures.Edit13, 4294967296);
    EXPECT_EQ(figures.Edit14, 4294967313);
    EXPECT_EQ(figures.Edit16, 2147483664);
    EXPECT_EQ(figures.Edit17, 2147483666);
    EXPECT_EQ(figures.Edit18, 4294967330);
    EXPECT_EQ(figures.Edit7, 429496733);
    EXPECT_EQ(FigureText(figures, F::Edit18), "4294967330");
}

// A number's text in plain decimal digits, written into a string that held
// a longer and then a shorter one before, as a long run reuses them.
TEST(CrossFiguresTest, NumbersAreTheirDecimalDigitsInAReusedText)
{
    // Starts with 24 characters, longer than any number below (the longest has 20), so digits left
    // over from an earlier text would show.
    std::string text = "1,1,5,1,1,1,5,1,1,1,5,1,";
    // The order matters: the lengths go up and down so that the reused string has to both grow and
    // shrink. The smallest 64-bit value is included because its magnitude does not fit the signed
    // type, so simply negating it would overflow.
    for (const auto& [number, digits] : std::vector<std::pair<std::int64_t, std::string>>{
             {0, "0"},
             {9, "9"},
             {10, "10"},
             {4294967330, "4294967330"},
             {99, "99"},
             {100, "100"},
             {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
             {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
             {7, "7"}}) {
        TCrossFigures figures;
        figures.Edit5 = number;
        FigureText(figures, F::Edit5, text);
        EXPECT_EQ(text, digits);
        // The form that returns a new string must agree with the one that fills an existing
        // string.
        EXPECT_EQ(FigureText(figures, F::Edit5), digits);
    }
}

// What an edit of one side writes, in order, for "Jan" and "Novak".
struct SideRefresh {
    // Used as the suffix of the test's name, so it must be unique and free of blanks and
    // punctuation.
    const char* name;
    TNameSide side;
    std::vector<std::pair<std::string, std::string>> writes;
};

class CrossRefreshTest : public ::testing::TestWithParam<SideRefresh>
{
};

TEST_P(CrossRefreshTest, WritesItsElevenFieldsInOrder)
{
    // Both sides start from the same two states. With totals 7 and 18 and initials 1 + 5 = 6, the
    // shared figures are 7 + 18 = 25, 7 + 6 = 13, 18 + 6 = 24, 25 + 6 = 31 and 31 + 6 = 37, which
    // folds to 7 + 3 = 10.
    const TCrossFigures figures =
        ComputeCross(stateWith("1,1,5,", 7, 1), stateWith("5,6,4,1,2,", 18, 5));
    EXPECT_EQ(asNamesAndTexts(PublishCross(GetParam().side, figures)), GetParam().writes);
}

// The first four writes belong to the edited name, and the other seven are shared and have the
// same texts for both sides. Only their order differs: the edited name's own sum comes first, so
// Edit16 precedes Edit17 for the first name and follows it for the surname.
INSTANTIATE_TEST_SUITE_P(Sides, CrossRefreshTest,
                         ::testing::Values(SideRefresh{"FirstName",
                                                       TNameSide::FirstName,
                                                       {{"Edit3", "1,1,5,"},
                                                        {"Edit5", "7"},
                                                        {"Edit9", "7"},
                                                        {"Edit11", "1"},
                                                        {"Edit8", "6"},
                                                        {"Edit13", "25"},
                                                        {"Edit16", "13"},
                                                        {"Edit17", "24"},
                                                        {"Edit14", "31"},
                                                        {"Edit18", "37"},
                                                        {"Edit7", "10"}}},
                                           SideRefresh{"Surname",
                                                       TNameSide::Surname,
                                                       {{"Edit4", "5,6,4,1,2,"},
                                                        {"Edit6", "18"},
                                                        {"Edit10", "9"},
                                                        {"Edit12", "5"},
                                                        {"Edit8", "6"},
                                                        {"Edit13", "25"},
                                                        {"Edit17", "24"},
                                                        {"Edit16", "13"},
                                                        {"Edit14", "31"},
                                                        {"Edit18", "37"},
                                                        {"Edit7", "10"}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CrossFiguresTest, DisplayFieldNamesSkipFifteen)
{
    std::vector<std::string> names;
    names.reserve(DisplayFieldCount);
    // The cast relies on the enumerators running from 0 to DisplayFieldCount - 1 without a gap.
    for (int field = 0; field < DisplayFieldCount; ++field)
        names.emplace_back(DisplayFieldName(static_cast<F>(field)));
    // Listed in enumerator order, which is by field number and not the order of any refresh. There
    // is no Edit15, so from Edit16 on the number is one further ahead of the position.
    const std::vector<std::string> expected{"Edit3",  "Edit4",  "Edit5",  "Edit6",  "Edit7",
                                            "Edit8",  "Edit9",  "Edit10", "Edit11", "Edit12",
                                            "Edit13", "Edit14", "Edit16", "Edit17", "Edit18"};
    EXPECT_EQ(names, expected);
}

} // namespace
