// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include <cstddef>

// The page's way into the core, a plain C interface of numbers and one
// buffer each way, so that the page needs no binding layer.
//
// On each change of a name field the page writes the field's whole text as
// UTF-8 (the browser's own encoder, which writes a surrogate without its
// partner as U+FFFD) into the buffer that sarvelo_text gives, and calls
// sarvelo_refresh, which takes it one code point per character and runs the
// window's own change handler rule
// (RefreshAfterEdit). Its answer, at sarvelo_writes, holds one line per write
// in the order in which the window writes its fields: the display field's
// name, a tab, its new text, a line feed. An empty answer means that the
// display keeps its texts.
extern "C" {

// The form's creation: builds the letter table.
void sarvelo_form_create();

// Space for a text of `bytes` bytes of UTF-8; valid until the next call.
char* sarvelo_text(std::size_t bytes);

// Evaluates the first `bytes` bytes of the buffer for side 0 (Edit1, the
// first name) or 1 (Edit2, the surname); gives the length of the answer in
// bytes. A byte that starts no whole character counts as U+FFFD.
std::size_t sarvelo_refresh(int side, std::size_t bytes);

// The answer of the last refresh, ASCII only.
const char* sarvelo_writes();
}
