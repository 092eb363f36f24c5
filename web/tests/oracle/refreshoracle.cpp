// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
// The page's entry into the core, built natively: the figures the page must
// show. Reads one edit a line, "side code-point..." in hexadecimal, hands it
// over as UTF-8 as the page does, runs the refresh for it and prints the
// fifteen display fields after it, in the core's order, separated by tabs.
#include "crossfigures.h"
#include "refreshentry.h"

#include <array>
#include <iostream>
#include <sstream>
#include <string>

namespace
{

// A code point as UTF-8, as the page's browser encodes it.
void Encode(char32_t codePoint, std::string& out)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
        return;
    }
    const int length = codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
    out += static_cast<char>((0xf00 >> length) | (codePoint >> (6 * (length - 1))));
    for (int i = length - 2; i >= 0; --i)
        out += static_cast<char>(0x80 | ((codePoint >> (6 * i)) & 0x3f));
}

} // namespace

int main()
{
    sarvelo_form_create();
    std::array<std::string, DisplayFieldCount> screen;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        int side = 0;
        words >> side >> std::hex;
        std::string text;
        for (unsigned long codePoint = 0; words >> codePoint;)
            Encode(static_cast<char32_t>(codePoint), text);
        char* buffer = sarvelo_text(text.size());
        std::copy(text.begin(), text.end(), buffer);
        std::istringstream writes(
            std::string(sarvelo_writes(), sarvelo_refresh(side, text.size())));
        for (std::string write; std::getline(writes, write);) {
            const std::string name = write.substr(0, write.find('\t'));
            for (int field = 0; field < DisplayFieldCount; ++field)
                if (DisplayFieldNames[field] == name)
                    screen[field] = write.substr(name.size() + 1);
        }
        for (int field = 0; field < DisplayFieldCount; ++field)
            std::cout << (field ? "\t" : "") << screen[field];
        std::cout << '\n';
    }
}
