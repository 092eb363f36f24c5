// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include <QClipboard>
#include <QString>

// The start of the clipboard's (or the selection's) text that fits into
// `room` UTF-16 units, never ending in the high half of a surrogate pair.
[[nodiscard]] QString ClipboardText(QClipboard::Mode mode, qsizetype room);
