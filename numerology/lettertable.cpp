// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "lettertable.h"

namespace
{

std::array<TLetterEntry, 26> table;

// Lookup index derived from the table by BuildLetterTable, so that a lookup
// costs one load instead of a walk over 26 rows. Filled in row order with the
// first match winning, it answers exactly what the walk would. The table only
// ever holds ASCII letters, so characters past the index have no value.
constexpr char32_t indexSize = 128;
std::array<std::int8_t, indexSize> valueIndex{};

void indexCharacter(char32_t character, std::int32_t value)
{
    if (character < indexSize && valueIndex[character] == 0)
        valueIndex[character] = static_cast<std::int8_t>(value);
}

} // namespace

const std::array<TLetterEntry, 26>& LetterTable = table;

void BuildLetterTable()
{
    for (int row = 0; row < 26; ++row) {
        table[row] = TLetterEntry{static_cast<char32_t>(U'A' + row),
                                  static_cast<char32_t>(U'a' + row), row % 9 + 1};
    }
    valueIndex.fill(0);
    for (const TLetterEntry& entry : table) {
        indexCharacter(entry.Upper, entry.Value);
        indexCharacter(entry.Lower, entry.Value);
    }
}

std::optional<std::int32_t> LetterValue(char32_t character)
{
    if (character >= indexSize || valueIndex[character] == 0)
        return std::nullopt;
    return valueIndex[character];
}
