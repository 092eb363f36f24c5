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
    const TFieldViews& computed = ComputeViews(firstName, surname);
    for (std::size_t field = 0; field < texts.size(); ++field)
        texts[field].assign(computed[field]);
    return texts;
}

const TFieldViews& TNameFigures::ComputeViews(std::u32string_view firstName,
                                              std::u32string_view surname)
{
    views.fill({});
    // A fresh window's states: an evaluation of nothing resets a state as the
    // program starts it.
    static_cast<void>(EvaluateName(firstNameState, {}));
    static_cast<void>(EvaluateName(surnameState, {}));
    // Each refresh keeps its own texts, so that the surname's writes stand
    // over the first name's as the window's do.
    const auto write = [this](const TRefreshStorage& refresh) {
        for (const TFieldText& field : refresh.Writes)
            views[static_cast<std::size_t>(field.Field)] = field.Text;
    };
    if (RefreshAfterEdit(TNameSide::FirstName, firstName, firstNameState, surnameState,
                         firstNameRefresh))
        write(firstNameRefresh);
    if (RefreshAfterEdit(TNameSide::Surname, surname, firstNameState, surnameState, surnameRefresh))
        write(surnameRefresh);
    return views;
}
