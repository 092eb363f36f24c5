// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "fontstandins.h"

#include "tdefaults.h"

#include <QFont>
#include <QGuiApplication>

void InstallFontSubstitutes()
{
    // Windows' "MS Sans Serif" is a bitmap face, which Qt cannot size: it
    // lists each bitmap by its cell height but asks GDI for that as the
    // character height, so 8 points come out in the 10-point bitmap, 16
    // pixels high instead of 13. Fonts are therefore outlines only, and the
    // design font falls to the outline face Windows itself draws in its place,
    // or else to the face of Windows' dialogs and Wine's stand-in for both,
    // with the same text height.
    for (const auto& [family, standIn] : FontStandIns)
        QFont::insertSubstitution(QString::fromUtf8(family), QString::fromUtf8(standIn));
    QFont outlinesOnly = QGuiApplication::font();
    outlinesOnly.setStyleStrategy(QFont::ForceOutline);
    QGuiApplication::setFont(outlinesOnly);
}
