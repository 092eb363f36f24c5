// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "fontstandins.h"

#include "tdefaults.h"

#include <QFont>

void InstallFontSubstitutes()
{
    // Forms are designed in "MS Sans Serif"; its stand-in here has the same
    // text height at the same pixel size and is on every Debian desktop.
    for (const auto& [family, standIn] : FontStandIns)
        QFont::insertSubstitution(QString::fromUtf8(family), QString::fromUtf8(standIn));
}
