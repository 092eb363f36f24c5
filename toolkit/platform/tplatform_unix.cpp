// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "tplatform.h"

#include <QFont>

void InstallFontSubstitutes()
{
    // Forms are designed in "MS Sans Serif"; DejaVu Sans has the same text
    // height at the same pixel size and is on every Debian desktop.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
}
