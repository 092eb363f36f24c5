// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
// libFuzzer target: turns its bytes into a sequence of edits of the two names,
// drives the core as the window does after each edit, and checks every figure
// against the reference model and the invariants of a refresh.
//
// Input: records of [operation][length][position][length bytes of UTF-8];
// invalid UTF-8 becomes U+FFFD.
#include "crossfigures.h"
#include "lettertable.h"
#include "referencemodel.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace
{

// Keeps two names, their evaluated states and a map of the texts on screen, and changes them
// record by record. After each edit the name is evaluated, and if a letter was found the published
// writes go into the map. The map lives through the whole input, so fields that a refresh leaves
// out keep their older text, as the comparison with the model requires. The first mismatch ends in
// fail, whose abort is what libFuzzer reports as a crash.
[[noreturn]] void fail(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "FAILED: %s: %s\n", what, detail.c_str());
    std::abort();
}

// UTF-8 to code points, each invalid or truncated sequence as U+FFFD.
std::u32string decodeUtf8(const unsigned char* bytes, std::size_t size)
{
    std::u32string text;
    std::size_t i = 0;
    while (i < size) {
        const unsigned char lead = bytes[i];
        int length = lead < 0x80                   ? 1
                     : lead >= 0xC2 && lead < 0xE0 ? 2
                     : lead >= 0xE0 && lead < 0xF0 ? 3
                     : lead >= 0xF0 && lead < 0xF5 ? 4
                                                   : 0;
        // A sequence that would run past the end is given up here, so the loop below can read all
        // its bytes.
        if (length == 0 || i + length > size) {
            text += U'\uFFFD';
            ++i;
            continue;
        }
        // The shift leaves the payload bits of the lead byte: 1F for two bytes, 0F for three, 07
        // for four.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const unsigned char next = bytes[i + k];
            valid = valid && (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // Smallest code point for each length, which rejects overlong forms: E0 80 AF decodes to
        // 2F, below 0x800.
        const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && c >= minimum[length] && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
        text += valid ? c : U'\uFFFD';
        // After a bad sequence only its first byte is skipped, so a valid character right behind
        // it is still found.
        i += valid ? length : 1;
    }
    return text;
}

bool isPlainNumber(const std::string& text)
{
    // A lone 0 passes, but an empty text or a leading zero does not. A minus sign fails the digit
    // check below.
    if (text.empty() || (text.size() > 1 && text[0] == '0'))
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    BuildLetterTable();
    std::u32string texts[2];
    TNameState states[2];
    std::map<std::string, std::string> screen;
    reference::Screen expected;

    std::size_t at = 0;
    // One or two bytes left at the end are too few for a record and are ignored.
    while (at + 3 <= size) {
        // The lowest bit picks the name and the half picks the edit, so 5 replaces the surname and
        // 2 deletes from the first name.
        const unsigned operation = data[at] % 6;
        // Cut to what is left after the three header bytes, so the payload stays inside the input.
        const std::size_t length = std::min<std::size_t>(data[at + 1], size - at - 3);
        const std::size_t position = data[at + 2];
        const std::u32string payload = decodeUtf8(data + at + 3, length);
        at += 3 + length;

        const int side = operation % 2; // 0 first name, 1 surname
        std::u32string& text = texts[side];
        switch (operation / 2) {
        case 0: // insert anywhere
            text.insert(std::min(position, text.size()), payload);
            break;
        case 1: // delete a range
            // An empty name would make the remainder a division by zero. Here `length` counts code
            // points, and erase stops at the end of the text.
            if (!text.empty())
                text.erase(position % text.size(), length);
            break;
        default: // replace the whole name
            text = payload;
            break;
        }

        const TNameSide nameSide = side == 0 ? TNameSide::FirstName : TNameSide::Surname;
        const bool found = EvaluateName(states[side], text);
        // The model hears of every edit, also of one that leaves no letter.
        expected.edited(side == 0, text);
        if (found != reference::evaluate(text).found)
            fail("letter found", std::to_string(found));
        if (found) {
            const TCrossRefresh refresh =
                PublishCross(nameSide, ComputeCross(states[0], states[1]));
            const auto& order = side == 0 ? reference::firstNameRefresh : reference::surnameRefresh;
            for (std::size_t step = 0; step < refresh.size(); ++step) {
                const std::string field(DisplayFieldName(refresh[step].Field));
                if (field != order[step])
                    fail("refresh order", field);
                screen[field] = refresh[step].Text;
            }
            for (const char* number :
                 {"Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10", "Edit11", "Edit12",
                  "Edit13", "Edit14", "Edit16", "Edit17", "Edit18"}) {
                // Looked up with find because the first refresh leaves the other name's fields
                // unset, and operator[] would add empty entries to the map compared below.
                const auto shown = screen.find(number);
                if (shown != screen.end() && !isPlainNumber(shown->second))
                    fail("plain non-negative number", std::string(number) + "=" + shown->second);
            }
            // Both refresh orders write these three fields, so they are present by now.
            if (std::stoll(screen["Edit18"]) !=
                std::stoll(screen["Edit16"]) + std::stoll(screen["Edit17"]))
                fail("Edit18 is Edit16 plus Edit17", screen["Edit18"]);
        }
        // Also compared when no letter was found, where the screen must have stayed as it was.
        if (screen != expected.fieldTexts())
            fail("figures", "the screen differs from the reference model");
    }
    return 0;
}
