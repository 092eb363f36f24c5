// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include <array>
#include <cstdint>
#include <optional>

// One row of the Pythagorean letter table.
struct TLetterEntry {
    char32_t Upper = 0;
    char32_t Lower = 0;
    std::int32_t Value = 0;
};

// Rows 1 to 26 live at indices 0 to 25. Empty until BuildLetterTable runs;
// only BuildLetterTable writes it.
extern const std::array<TLetterEntry, 26>& LetterTable;

// Writes the 26 rows: A..I and J..R are 1..9, S..Z are 1..8.
void BuildLetterTable();

// The value of a character, by plain case-sensitive equality against the
// Upper and then the Lower column of each row; no value for anything that is
// not one of the 52 plain Latin letters.
[[nodiscard]] std::optional<std::int32_t> LetterValue(char32_t character);
