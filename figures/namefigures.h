// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include "crossfigures.h"
#include "nameevaluation.h"
#include "refresh.h"

#include <array>
#include <string>
#include <string_view>

// One of the fifteen figures as the command writes it: the display field it
// stands in, its column name in CSV, TSV and JSON Lines (stable: scripts
// read them), and its name as the cross's table calls it.
struct TFigureColumn {
    TDisplayField Field;
    std::string_view Column;
    std::string_view Caption;
};

// In the order of the cross's table: each name's four, then the seven along
// the vertical line.
inline constexpr std::array<TFigureColumn, 15> FigureColumns{{
    {TDisplayField::Edit3, "first_name_list", "first-name letter list"},
    {TDisplayField::Edit5, "first_name_total", "first-name total"},
    {TDisplayField::Edit9, "first_name_folded_total", "first-name folded total"},
    {TDisplayField::Edit11, "first_name_initial", "first-name initial"},
    {TDisplayField::Edit4, "surname_list", "surname letter list"},
    {TDisplayField::Edit6, "surname_total", "surname total"},
    {TDisplayField::Edit10, "surname_folded_total", "surname folded total"},
    {TDisplayField::Edit12, "surname_initial", "surname initial"},
    {TDisplayField::Edit8, "initials_sum", "sum of the initials"},
    {TDisplayField::Edit13, "totals_sum", "sum of the totals"},
    {TDisplayField::Edit14, "totals_and_initials_sum", "sum of totals and initials"},
    {TDisplayField::Edit16, "first_name_side", "first-name side"},
    {TDisplayField::Edit17, "surname_side", "surname side"},
    {TDisplayField::Edit18, "sides_sum", "sum of the sides"},
    {TDisplayField::Edit7, "folded_sides_sum", "folded sum of the sides"},
}};

// The display fields' texts, indexed by TDisplayField.
using TFieldTexts = std::array<std::string, DisplayFieldCount>;
// The same as views of texts that someone else keeps.
using TFieldViews = std::array<std::string_view, DisplayFieldCount>;

// What a fresh window shows once the first name and then the surname have
// each been pasted whole: the first name's refresh, then the surname's, each
// only when its name holds a letter with a value, and every field that no
// refresh wrote empty. Keeps its states and texts from name to name, so that
// a long run allocates as little as the core lets it.
class TNameFigures
{
public:
    TNameFigures();

    const TFieldTexts& Compute(std::u32string_view firstName, std::u32string_view surname);
    // The same as views of the refreshes' own texts, good until the next
    // call: what a long run writes without copying them.
    const TFieldViews& ComputeViews(std::u32string_view firstName, std::u32string_view surname);
    // Every field empty, as for a blank line.
    const TFieldTexts& Empty();

private:
    TNameState firstNameState;
    TNameState surnameState;
    TRefreshStorage firstNameRefresh;
    TRefreshStorage surnameRefresh;
    TFieldViews views;
    TFieldTexts texts;
};
