// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "nameevaluation.h"

#include "lettertable.h"

#include <cstddef>
#include <cstdint>

TNameState FirstName;
TNameState Surname;

namespace
{

// True for the combining diacritical marks that turn a preceding letter into a
// letter with a diacritic.
bool isCombiningMark(char32_t character)
{
    // Unsigned differences turn each block test into one comparison, and the
    // bitwise ors keep the test free of branches on the per-character path.
    const auto in = [character](char32_t first, char32_t last) -> unsigned {
        return static_cast<std::uint32_t>(character - first) <= last - first ? 1U : 0U;
    };
    return (in(0x0300, 0x036F)    // Combining Diacritical Marks
            | in(0x1AB0, 0x1AFF)  // ... Extended
            | in(0x1DC0, 0x1DFF)  // ... Supplement
            | in(0x20D0, 0x20FF)  // ... for Symbols
            | in(0xFE20, 0xFE2F)) // Combining Half Marks
           != 0;
}

// What the character at `index` counts for: its letter value, or 0 when it has
// none or a combining mark makes it a letter with a diacritic.
std::int32_t countedValue(std::u32string_view text, std::size_t index)
{
    const std::int32_t value = LetterValue(text[index]).value_or(0);
    const char32_t next = index + 1 < text.size() ? text[index + 1] : U'\0';
    return isCombiningMark(next) ? 0 : value;
}

} // namespace

bool EvaluateName(TNameState& state, std::u32string_view text)
{
    state.List.clear();
    state.Total = 0;
    state.Initial = 0;
    if (text.empty())
        return false;

    // Every value is one digit, so the list needs at most two bytes per
    // character. Each character's pair is written unconditionally and kept
    // only when it has a value, so mixed text costs no mispredicted branches.
    state.List.resize(2 * text.size());
    char* out = state.List.data();
    std::int64_t total = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const std::int32_t value = countedValue(text, index);
        if (index < state.Values.size() && value != 0)
            state.Values[index] = value;
        out[0] = static_cast<char>('0' + value);
        out[1] = ',';
        out += value != 0 ? 2 : 0;
        total += value;
    }
    state.List.resize(static_cast<std::size_t>(out - state.List.data()));
    state.Total = total;
    state.Initial = countedValue(text, 0);
    return !state.List.empty();
}
