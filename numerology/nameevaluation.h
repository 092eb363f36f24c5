// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The state of one name after its latest evaluation.
struct TNameState {
    // Each valued character's digit followed by a comma, e.g. "1,1,5," for Jan.
    std::string List;
    // Sum of the values; 64 bits so that no text can make it overflow.
    std::int64_t Total = 0;
    // Value of the character at position 1, or 0 if it has none.
    std::int32_t Initial = 0;
    // Working storage: the value of each valued character at positions 1 to 30
    // (indices 0 to 29). Letters further on are not stored.
    std::array<std::int32_t, 30> Values{};
};

// The two names of the window: the first name and the surname.
extern TNameState FirstName;
extern TNameState Surname;

// Rebuilds the state from the whole text, one code point per character.
// A Latin letter counts only when no combining mark follows it. Returns true
// when at least one character had a value; the state is reset either way.
[[nodiscard]] bool EvaluateName(TNameState& state, std::u32string_view text);
