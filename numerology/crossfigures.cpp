// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "crossfigures.h"

#include <array>
#include <charconv>

// Adds up the totals and initials of two evaluated names, then turns the sums into the texts of a
// refresh. ComputeCross fills the figures, FigureText formats one of them, and PublishCross calls
// it for eleven fields in a fixed order. The forms that return a value build an empty object and
// hand it to the form that fills one, so each rule is written once. Nothing is kept between calls
// except the storage of the objects a caller passes in.
std::int64_t FoldTens(std::int64_t number)
{
    // Everything above the units counts as one number: 123 gives 3 + 12 = 15.
    return number % 10 + number / 10;
}

TCrossFigures ComputeCross(const TNameState& firstName, const TNameState& surname)
{
    TCrossFigures figures;
    ComputeCross(firstName, surname, figures);
    return figures;
}

void ComputeCross(const TNameState& firstName, const TNameState& surname, TCrossFigures& figures)
{
    const std::int64_t t1 = firstName.Total;
    const std::int64_t i1 = firstName.Initial;
    const std::int64_t t2 = surname.Total;
    const std::int64_t i2 = surname.Initial;

    figures.Edit3 = firstName.List;
    figures.Edit5 = t1;
    figures.Edit9 = FoldTens(t1);
    figures.Edit11 = i1;
    figures.Edit4 = surname.List;
    figures.Edit6 = t2;
    figures.Edit10 = FoldTens(t2);
    figures.Edit12 = i2;
    figures.Edit8 = i1 + i2;
    figures.Edit13 = t1 + t2;
    // The initials count once here but twice in Edit18, through both sides. Totals 19 and 23 with
    // initials 1 and 5 give 48 here, sides of 25 and 29, and 54 for Edit18.
    figures.Edit14 = t1 + t2 + i1 + i2;
    figures.Edit16 = t1 + i1 + i2;
    figures.Edit17 = t2 + i1 + i2;
    // Derived from the two sides as they are written, never from anything a
    // user may have typed into those fields.
    figures.Edit18 = figures.Edit16 + figures.Edit17;
    // Must follow Edit18, which it reads: 54 folds to 4 + 5 = 9.
    figures.Edit7 = FoldTens(figures.Edit18);
}

std::string FigureText(const TCrossFigures& figures, TDisplayField field)
{
    std::string text;
    FigureText(figures, field, text);
    return text;
}

void FigureText(const TCrossFigures& figures, TDisplayField field, std::string& text)
{
    const auto number = [&text](std::int64_t value) {
        // Room for every int64, the sign included.
        std::array<char, 20> digits{};
        // to_chars writes no terminating zero, so the text is taken up to the returned end
        // pointer.
        const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
        text.assign(digits.data(), written.ptr);
    };
    // There is no default label, so a compiler can warn when a new field has no case here.
    switch (field) {
    case TDisplayField::Edit3:
        text = figures.Edit3;
        return;
    case TDisplayField::Edit4:
        text = figures.Edit4;
        return;
    case TDisplayField::Edit5:
        return number(figures.Edit5);
    case TDisplayField::Edit6:
        return number(figures.Edit6);
    case TDisplayField::Edit7:
        return number(figures.Edit7);
    case TDisplayField::Edit8:
        return number(figures.Edit8);
    case TDisplayField::Edit9:
        return number(figures.Edit9);
    case TDisplayField::Edit10:
        return number(figures.Edit10);
    case TDisplayField::Edit11:
        return number(figures.Edit11);
    case TDisplayField::Edit12:
        return number(figures.Edit12);
    case TDisplayField::Edit13:
        return number(figures.Edit13);
    case TDisplayField::Edit14:
        return number(figures.Edit14);
    case TDisplayField::Edit16:
        return number(figures.Edit16);
    case TDisplayField::Edit17:
        return number(figures.Edit17);
    case TDisplayField::Edit18:
        return number(figures.Edit18);
    }
    // Reached only by a value that is none of the enumerators; it also removes what the reused
    // text held before.
    text.clear();
}

TCrossRefresh PublishCross(TNameSide side, const TCrossFigures& figures)
{
    TCrossRefresh refresh;
    PublishCross(side, figures, refresh);
    return refresh;
}

void PublishCross(TNameSide side, const TCrossFigures& figures, TCrossRefresh& refresh)
{
    using F = TDisplayField;
    // Each name's own fields first, then the combined ones; each side is
    // written before the sum of the sides, and that sum before its fold.
    static constexpr std::array<F, 11> firstNameOrder{
        F::Edit3,  F::Edit5,  F::Edit9,  F::Edit11, F::Edit8, F::Edit13,
        F::Edit16, F::Edit17, F::Edit14, F::Edit18, F::Edit7,
    };
    // Mirrors the other order: the surname's own side, Edit17, comes before Edit16.
    static constexpr std::array<F, 11> surnameOrder{
        F::Edit4,  F::Edit6,  F::Edit10, F::Edit12, F::Edit8, F::Edit13,
        F::Edit17, F::Edit16, F::Edit14, F::Edit18, F::Edit7,
    };
    const auto& order = side == TNameSide::FirstName ? firstNameOrder : surnameOrder;

    // Both orders have as many entries as the refresh, so every field and text is overwritten and
    // nothing of an earlier refresh remains.
    for (std::size_t step = 0; step < order.size(); ++step) {
        refresh[step].Field = order[step];
        FigureText(figures, order[step], refresh[step].Text);
    }
}
