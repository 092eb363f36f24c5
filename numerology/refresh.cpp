// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "refresh.h"

std::optional<TCrossRefresh> RefreshAfterEdit(TNameSide side, std::u32string_view text,
                                              TNameState& firstName, TNameState& surname)
{
    TNameState& edited = side == TNameSide::FirstName ? firstName : surname;
    if (!EvaluateName(edited, text))
        return std::nullopt;
    return PublishCross(side, ComputeCross(firstName, surname));
}
