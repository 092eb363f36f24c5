// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "namefigures.h"

#include "lettertable.h"
#include "refresh.h"

TNameFigures::TNameFigures()
{
    BuildLetterTable();
}

const TFieldTexts& TNameFigures::Empty()
{
    for (std::string& text : texts)
        text.clear();
    return texts;
}

const TFieldTexts& TNameFigures::Compute(std::u32string_view firstName, std::u32string_view surname)
{
    Empty();
    // A fresh window's states: an evaluation of nothing resets a state as the
    // program starts it.
    static_cast<void>(EvaluateName(firstNameState, {}));
    static_cast<void>(EvaluateName(surnameState, {}));
    const auto write = [this](TCrossRefresh& refresh) {
        for (TFieldText& field : refresh)
            texts[static_cast<std::size_t>(field.Field)].swap(field.Text);
    };
    if (auto refresh =
            RefreshAfterEdit(TNameSide::FirstName, firstName, firstNameState, surnameState))
        write(*refresh);
    if (auto refresh = RefreshAfterEdit(TNameSide::Surname, surname, firstNameState, surnameState))
        write(*refresh);
    return texts;
}
