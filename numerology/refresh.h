// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include "crossfigures.h"
#include "nameevaluation.h"

#include <optional>
#include <string_view>

// What an edit of one name field does to the display, shared by every front
// end: the field's whole text is evaluated into that side's state and, when
// it holds a letter with a value, the eleven writes of the cross for that side
// come back in the order in which they are written. Otherwise nothing comes
// back and the display keeps its texts, though the side's state is reset.
// The states default to the program's two, FirstName and Surname.
[[nodiscard]] std::optional<TCrossRefresh> RefreshAfterEdit(TNameSide side,
                                                            std::u32string_view text,
                                                            TNameState& firstName = FirstName,
                                                            TNameState& surname = Surname);

// What a refresh is worked out in, kept from one refresh to the next so that
// its texts keep their storage: for a front end that refreshes many names.
struct TRefreshStorage {
    TCrossFigures Figures;
    // The eleven writes, when the refresh gives them.
    TCrossRefresh Writes;
};

// RefreshAfterEdit into `storage`: gives true when the writes are in
// storage.Writes, and false, the storage as it was, where the other gives
// nothing.
[[nodiscard]] bool RefreshAfterEdit(TNameSide side, std::u32string_view text, TNameState& firstName,
                                    TNameState& surname, TRefreshStorage& storage);
