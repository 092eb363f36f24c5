// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include <QClipboard>
#include <QString>

#include <optional>

// On X11, the start of another program's clipboard (or selection) text that
// fits into `room` UTF-16 units, asked of its owner on a connection of our
// own so that only that much is transferred: a paste of 100 MB costs what
// the field keeps. No value where this cannot be answered here (another
// platform, the program's own clipboard, an owner without UTF-8 text): Qt's
// clipboard then reads the whole text.
[[nodiscard]] std::optional<QString> X11SelectionStart(QClipboard::Mode mode, qsizetype room);
