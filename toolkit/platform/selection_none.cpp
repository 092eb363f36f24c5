// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "selection.h"

std::optional<QString> X11SelectionStart(QClipboard::Mode, qsizetype)
{
    return std::nullopt;
}
