// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include <cstddef>

// The page's way into the core, a plain C interface of numbers and one
// buffer each way, so that the page needs no binding layer.
//
// On each change of a name field the page writes the field's whole text, one
// code point per character, into the buffer that sarvelo_text gives and calls
// sarvelo_refresh, which runs the window's own change handler rule
// (RefreshAfterEdit). Its answer, at sarvelo_writes, holds one line per write
// in the order in which the window writes its fields: the display field's
// name, a tab, its new text, a line feed. An empty answer means that the
// display keeps its texts.
extern "C" {

// The form's creation: builds the letter table.
void sarvelo_form_create();

// Room for a text of `length` code points; valid until the next call.
char32_t* sarvelo_text(std::size_t length);

// Evaluates the text in the buffer for side 0 (Edit1, the first name) or 1
// (Edit2, the surname); gives the length of the answer in bytes.
std::size_t sarvelo_refresh(int side, std::size_t length);

// The answer of the last refresh, ASCII only.
const char* sarvelo_writes();
}
