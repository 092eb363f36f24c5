// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "refresh.h"

#include <utility>

std::optional<TCrossRefresh> RefreshAfterEdit(TNameSide side, std::u32string_view text,
                                              TNameState& firstName, TNameState& surname)
{
    // The storage lives only for this call, so its writes can be moved out at the end instead of
    // copied.
    TRefreshStorage storage;
    if (!RefreshAfterEdit(side, text, firstName, surname, storage))
        return std::nullopt;
    // A member of a local is not moved implicitly, so without std::move the eleven texts would be
    // copied.
    return std::move(storage.Writes);
}

bool RefreshAfterEdit(TNameSide side, std::u32string_view text, TNameState& firstName,
                      TNameState& surname, TRefreshStorage& storage)
{
    TNameState& edited = side == TNameSide::FirstName ? firstName : surname;
    // By this point EvaluateName has already reset the edited state.
    if (!EvaluateName(edited, text))
        return false;
    ComputeCross(firstName, surname, storage.Figures);
    PublishCross(side, storage.Figures, storage.Writes);
    return true;
}
