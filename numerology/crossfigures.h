// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include "nameevaluation.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The fifteen display fields of the cross, named after the window's controls;
// there is no Edit15. This one list makes both the enumeration and the names,
// by which the window finds its controls.
#define SARVELO_DISPLAY_FIELDS(FIELD)                                                              \
    FIELD(Edit3)                                                                                   \
    FIELD(Edit4)                                                                                   \
    FIELD(Edit5)                                                                                   \
    FIELD(Edit6)                                                                                   \
    FIELD(Edit7)                                                                                   \
    FIELD(Edit8)                                                                                   \
    FIELD(Edit9)                                                                                   \
    FIELD(Edit10)                                                                                  \
    FIELD(Edit11)                                                                                  \
    FIELD(Edit12)                                                                                  \
    FIELD(Edit13)                                                                                  \
    FIELD(Edit14)                                                                                  \
    FIELD(Edit16)                                                                                  \
    FIELD(Edit17)                                                                                  \
    FIELD(Edit18)

#define SARVELO_ENUMERATOR(name) name,
enum class TDisplayField { SARVELO_DISPLAY_FIELDS(SARVELO_ENUMERATOR) };
#undef SARVELO_ENUMERATOR

#define SARVELO_NAME(name) #name,
inline constexpr auto DisplayFieldNames =
    std::to_array<std::string_view>({SARVELO_DISPLAY_FIELDS(SARVELO_NAME)});
#undef SARVELO_NAME

inline constexpr int DisplayFieldCount = static_cast<int>(DisplayFieldNames.size());

// The control name of a display field, e.g. "Edit16".
[[nodiscard]] constexpr std::string_view DisplayFieldName(TDisplayField field)
{
    return DisplayFieldNames[static_cast<std::size_t>(field)];
}

// Which name an evaluation was for.
enum class TNameSide { FirstName, Surname };

// One value per display field. All numbers are non-negative.
struct TCrossFigures {
    std::string Edit3;       // first-name letter list
    std::int64_t Edit5 = 0;  // first-name total
    std::int64_t Edit9 = 0;  // first-name folded total
    std::int64_t Edit11 = 0; // first-name initial
    std::string Edit4;       // surname letter list
    std::int64_t Edit6 = 0;  // surname total
    std::int64_t Edit10 = 0; // surname folded total
    std::int64_t Edit12 = 0; // surname initial
    std::int64_t Edit8 = 0;  // sum of the initials
    std::int64_t Edit13 = 0; // sum of the totals
    std::int64_t Edit14 = 0; // sum of totals and initials
    std::int64_t Edit16 = 0; // first-name side: its total plus both initials
    std::int64_t Edit17 = 0; // surname side: its total plus both initials
    std::int64_t Edit18 = 0; // sum of the two sides
    std::int64_t Edit7 = 0;  // folded sum of the sides
};

// Units plus tens, applied once: 19 gives 10, not 1.
[[nodiscard]] std::int64_t FoldTens(std::int64_t number);

[[nodiscard]] TCrossFigures ComputeCross(const TNameState& firstName, const TNameState& surname);
// The same into `figures`, whose lists keep their storage from one call to the
// next.
void ComputeCross(const TNameState& firstName, const TNameState& surname, TCrossFigures& figures);

// The text a display field shows for its figure: a list as it stands, a
// number in plain decimal digits.
[[nodiscard]] std::string FigureText(const TCrossFigures& figures, TDisplayField field);
// The same into `text`, which keeps its storage.
void FigureText(const TCrossFigures& figures, TDisplayField field, std::string& text);

// One write of a refresh: the field and the text it receives.
struct TFieldText {
    TDisplayField Field = TDisplayField::Edit3;
    std::string Text;
};

// The eleven writes of the refresh after evaluating `side`, in the order in
// which the window sets them. The other name's own four fields are left out.
using TCrossRefresh = std::array<TFieldText, 11>;
[[nodiscard]] TCrossRefresh PublishCross(TNameSide side, const TCrossFigures& figures);
// The same into `refresh`, whose texts keep their storage.
void PublishCross(TNameSide side, const TCrossFigures& figures, TCrossRefresh& refresh);
