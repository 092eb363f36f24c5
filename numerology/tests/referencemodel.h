// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

// The numerology once more, written straight from its rules and sharing no
// code with the core, to check the core and the window against.

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace reference
{

inline int letterValue(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return static_cast<int>(c - U'A') % 9 + 1;
    if (c >= U'a' && c <= U'z')
        return static_cast<int>(c - U'a') % 9 + 1;
    return 0;
}

inline bool isCombiningMark(char32_t c)
{
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
           (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
           (c >= 0xFE20 && c <= 0xFE2F);
}

struct Name {
    bool found = false;
    std::string list;
    std::int64_t total = 0;
    std::int64_t initial = 0;
};

inline Name evaluate(std::u32string_view text)
{
    Name name;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool marked = i + 1 < text.size() && isCombiningMark(text[i + 1]);
        const int value = marked ? 0 : letterValue(text[i]);
        if (value == 0)
            continue;
        name.found = true;
        name.list += std::to_string(value) + ",";
        name.total += value;
        if (i == 0)
            name.initial = value;
    }
    return name;
}

inline std::int64_t fold(std::int64_t n)
{
    return n % 10 + n / 10;
}

// Every display field's text for the two names, keyed by the field's name.
inline std::map<std::string, std::string> figures(const Name& first, const Name& surname)
{
    const auto t1 = first.total, i1 = first.initial, t2 = surname.total, i2 = surname.initial;
    const auto text = [](std::int64_t n) { return std::to_string(n); };
    return {
        {"Edit3", first.list},
        {"Edit5", text(t1)},
        {"Edit9", text(fold(t1))},
        {"Edit11", text(i1)},
        {"Edit4", surname.list},
        {"Edit6", text(t2)},
        {"Edit10", text(fold(t2))},
        {"Edit12", text(i2)},
        {"Edit8", text(i1 + i2)},
        {"Edit13", text(t1 + t2)},
        {"Edit14", text(t1 + t2 + i1 + i2)},
        {"Edit16", text(t1 + i1 + i2)},
        {"Edit17", text(t2 + i1 + i2)},
        {"Edit18", text(t1 + t2 + 2 * (i1 + i2))},
        {"Edit7", text(fold(t1 + t2 + 2 * (i1 + i2)))},
    };
}

// The fields a refresh writes after each name's evaluation, in their order;
// the first four are that name's own, which the other name's refresh leaves.
inline constexpr std::array<const char*, 11> firstNameRefresh{
    "Edit3",  "Edit5",  "Edit9",  "Edit11", "Edit8", "Edit13",
    "Edit16", "Edit17", "Edit14", "Edit18", "Edit7"};
inline constexpr std::array<const char*, 11> surnameRefresh{"Edit4",  "Edit6",  "Edit10", "Edit12",
                                                            "Edit8",  "Edit13", "Edit17", "Edit16",
                                                            "Edit14", "Edit18", "Edit7"};
inline constexpr std::span<const char* const> firstNameOwn{firstNameRefresh.data(), 4};
inline constexpr std::span<const char* const> surnameOwn{surnameRefresh.data(), 4};

// The screen as the rules have it: a refresh after an edit of one name
// writes that name's fields when it holds a letter, and nothing otherwise.
class Screen
{
public:
    void edited(bool firstName, std::u32string_view text)
    {
        (firstName ? first : surname) = evaluate(text);
        const Name& edited = firstName ? first : surname;
        if (!edited.found)
            return;
        const auto all = figures(first, surname);
        for (const char* field : firstName ? firstNameRefresh : surnameRefresh)
            fields[field] = all.at(field);
    }
    // Text that a user typed into a display field stays until it is rewritten.
    void typedInto(const std::string& field, const std::string& text) { fields[field] = text; }

    [[nodiscard]] const std::map<std::string, std::string>& fieldTexts() const { return fields; }

private:
    Name first;
    Name surname;
    std::map<std::string, std::string> fields;
};

} // namespace reference
