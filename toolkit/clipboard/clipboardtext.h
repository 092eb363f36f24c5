// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include <QClipboard>
#include <QString>

// What an edit field pastes: the start of the clipboard's (or the
// selection's) text that fits into `space` UTF-16 units, never ending in the
// high half of a surrogate pair. Another program's text is read only that
// far where the window system lets the toolkit read it itself, and a paste
// holds the window at most five seconds, however slowly the owner sends.
[[nodiscard]] QString ClipboardText(QClipboard::Mode mode, qsizetype space);

// Readies the clipboard reader of the window system that runs at the event
// loop's first turn, which comes after the first window is shown and before
// it is first painted.
void PrepareClipboardReader();
