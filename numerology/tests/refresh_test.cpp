// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
// Drives the core exactly as the window and the page do on each edit of a name
// field: evaluate the whole text, and write the refresh only when a letter was
// found.
#include "lettertable.h"
#include "referencemodel.h"
#include "refresh.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{

using Screen = std::map<std::string, std::string>;

class RefreshTest : public ::testing::Test
{
protected:
    void SetUp() override { BuildLetterTable(); }

    void editFirstName(std::u32string_view text) { edit(TNameSide::FirstName, text); }
    void editSurname(std::u32string_view text) { edit(TNameSide::Surname, text); }

    // The texts of the given fields, in the order given.
    template <typename Names> std::string show(const Names& fields)
    {
        std::string shown;
        for (const char* field : fields)
            shown += screen[field] + " ";
        return shown;
    }

    TNameState firstName;
    TNameState surname;
    Screen screen;

private:
    void edit(TNameSide side, std::u32string_view text)
    {
        const auto refresh = RefreshAfterEdit(side, text, firstName, surname);
        if (!refresh)
            return;
        for (const TFieldText& write : *refresh)
            screen[std::string(DisplayFieldName(write.Field))] = write.Text;
    }
};

using reference::firstNameOwn;
using reference::surnameOwn;
constexpr auto& firstNameOrder = reference::firstNameRefresh;
constexpr auto& surnameOrder = reference::surnameRefresh;

TEST_F(RefreshTest, TypingJanThenNovakThenDeletingTheSurnameThenJana)
{
    editFirstName(U"J");
    EXPECT_EQ(show(firstNameOrder), "1, 1 1 1 1 1 2 1 2 3 3 ");
    editFirstName(U"Ja");
    EXPECT_EQ(show(firstNameOrder), "1,1, 2 2 1 1 2 3 1 3 4 4 ");
    editFirstName(U"Jan");
    EXPECT_EQ(show(firstNameOrder), "1,1,5, 7 7 1 1 7 8 1 8 9 9 ");
    EXPECT_EQ(show(surnameOwn), "    ");

    for (std::u32string_view typed : {U"N", U"No", U"Nov", U"Nova", U"Novak"})
        editSurname(typed);
    EXPECT_EQ(show(surnameOrder), "5,6,4,1,2, 18 9 5 6 25 24 13 31 37 10 ");
    EXPECT_EQ(show(firstNameOwn), "1,1,5, 7 7 1 ");

    const Screen beforeDeleting = screen;
    editSurname(U"");
    EXPECT_EQ(screen, beforeDeleting);

    editFirstName(U"Jana");
    EXPECT_EQ(show(firstNameOrder), "1,1,5,1, 8 8 1 1 8 9 1 9 10 1 ");
    EXPECT_EQ(show(surnameOwn), "5,6,4,1,2, 18 9 5 ");
}

TEST_F(RefreshTest, DeletingNovakLetterByLetterLeavesTheFiguresOfN)
{
    editFirstName(U"Jan");
    editSurname(U"Novak");
    for (std::u32string_view remaining : {U"Nova", U"Nov", U"No", U"N", U""})
        editSurname(remaining);
    EXPECT_EQ(show(surnameOrder), "5, 5 5 5 6 12 11 13 18 24 6 ");

    // The emptied surname now counts as total 0 and initial 0.
    editFirstName(U"Jan");
    EXPECT_EQ(show(firstNameOrder), "1,1,5, 7 7 1 1 7 8 1 8 9 9 ");
    EXPECT_EQ(show(surnameOwn), "5, 5 5 5 ");
}

TEST_F(RefreshTest, AnnaMariaAndLubica)
{
    editFirstName(U"Anna-Mária");
    editSurname(U"Ľubica");
    EXPECT_EQ(show(std::array{"Edit12", "Edit8", "Edit13", "Edit16", "Edit17", "Edit14", "Edit18",
                              "Edit7"}),
              "0 1 53 36 19 54 55 10 ");
}

TEST_F(RefreshTest, FirstNameTotalOfNineteenFoldsToTen)
{
    editFirstName(U"Ir"); // 9 + 9 = 18
    EXPECT_EQ(screen["Edit9"], "9");
    editFirstName(U"Ira"); // 19
    EXPECT_EQ(screen["Edit9"], "10");
}

// The storage that a long run reuses: after a long list, a short one, a
// letterless name and totals of five digits, each refresh gives exactly what
// a fresh one gives, and a refresh with nothing to write leaves it alone.
TEST_F(RefreshTest, ReusedStorageGivesWhatAFreshRefreshGives)
{
    TNameState reusedFirstName;
    TNameState reusedSurname;
    TRefreshStorage storage;
    const std::u32string longName(400, U'z');
    const std::u32string manyDigits(5000, U'i');
    const std::vector<std::pair<TNameSide, std::u32string_view>> edits{
        {TNameSide::FirstName, longName},     {TNameSide::Surname, U"Hohenzollern-Sigmaringen"},
        {TNameSide::FirstName, U"J"},         {TNameSide::Surname, U"12"},
        {TNameSide::Surname, U"Nova\u0301k"}, {TNameSide::FirstName, manyDigits},
        {TNameSide::FirstName, U"Ir"},
    };
    for (const auto& [side, text] : edits) {
        const TRefreshStorage before = storage;
        const auto fresh = RefreshAfterEdit(side, text, firstName, surname);
        ASSERT_EQ(RefreshAfterEdit(side, text, reusedFirstName, reusedSurname, storage),
                  fresh.has_value());
        const TCrossRefresh& writes = fresh ? *fresh : before.Writes;
        for (std::size_t step = 0; step < writes.size(); ++step) {
            EXPECT_EQ(storage.Writes[step].Field, writes[step].Field) << step;
            EXPECT_EQ(storage.Writes[step].Text, writes[step].Text) << step;
        }
    }
}

} // namespace
