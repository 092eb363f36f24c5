// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "namefigures.h"

#include "../../numerology/tests/referencemodel.h"

#include <gtest/gtest.h>

namespace
{

// The figures that TNameFigures computes in one call are compared here with a reference model that
// replays the typing of both names. Each PairCase runs through FreshScreen, which edits the
// model's first-name and surname fields in that order and returns the expected texts by field
// name. The computed texts are matched to those names by their index in DisplayFieldNames. A
// separate test checks the result for no names at all.
struct PairCase {
    const char* name;
    std::u32string firstName;
    std::u32string surname;
};

class NameFiguresTest : public ::testing::TestWithParam<PairCase>
{
};

// The rules' own screen after the first name and then the surname were each
// entered whole into a fresh window.
std::map<std::string, std::string> FreshScreen(const PairCase& c)
{
    reference::Screen screen;
    // An empty name is never typed, so it must not count as an edit of the model's screen.
    if (!c.firstName.empty())
        screen.edited(true, c.firstName);
    if (!c.surname.empty())
        screen.edited(false, c.surname);
    auto fields = screen.fieldTexts();
    // Fields the model has no text for are added as empty ones, and texts already there are left
    // alone. Without this, `at` in the test would throw for a missing name.
    for (const std::string_view name : DisplayFieldNames)
        fields.try_emplace(std::string(name));
    return fields;
}

TEST_P(NameFiguresTest, AreTheFreshWindowsAfterBothNames)
{
    const PairCase& c = GetParam();
    TNameFigures figures;
    // The same object again: nothing of the pair before may show.
    static_cast<void>(figures.Compute(U"Zuzana", U"Zelená"));
    const TFieldTexts& texts = figures.Compute(c.firstName, c.surname);
    const auto expected = FreshScreen(c);
    for (std::size_t field = 0; field < texts.size(); ++field) {
        const std::string name(DisplayFieldNames[field]);
        EXPECT_EQ(texts[field], expected.at(name)) << name;
    }
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// The decomposed case spells letters as a base letter plus a combining mark.
INSTANTIATE_TEST_SUITE_P(Pairs, NameFiguresTest,
                         ::testing::Values(PairCase{"JanNovak", U"Jan", U"Novak"},
                                           PairCase{"AnnaMariaLubica", U"Anna-Mária", U"Ľubica"},
                                           PairCase{"FirstNameOnly", U"Jan", U""},
                                           PairCase{"SurnameOnly", U"", U"Novák"},
                                           PairCase{"NoLetterInTheFirstName", U"12", U"Novák"},
                                           PairCase{"NoLetterAtAll", U"Ďž", U"-'"},
                                           PairCase{"Decomposed", U"L\u030Cubica", U"Nova\u0301k"},
                                           PairCase{"LeadingBlank", U" Jan", U" Novak"},
                                           PairCase{"PastTheTypingLimit",
                                                    std::u32string(40000, U'z'), U"a"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NameFiguresEmptyTest, LeavesEveryFieldEmpty)
{
    TNameFigures figures;
    // Computing a pair first gives Empty something to clear away.
    static_cast<void>(figures.Compute(U"Jan", U"Novak"));
    for (const std::string& text : figures.Empty())
        EXPECT_EQ(text, "");
}

} // namespace
