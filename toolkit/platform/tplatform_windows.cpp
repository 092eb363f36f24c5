// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "tplatform.h"

#include "tdefaults.h"

#include <QFont>
#include <QGuiApplication>
#include <QWidget>

#include <windows.h>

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

bool PlaceOuterFrame(QWidget& window, const QRect& outer)
{
    // Windows knows a window's frame as soon as the window exists, before it
    // is shown: create it hidden, ask Windows for its frame, and give the
    // client area what the frame leaves of the outer rectangle, which is then
    // what GetWindowRect reports, invisible resize borders included. The
    // window appears there from its first frame.
    // Other platforms on Windows (offscreen, for the tests) have no native
    // window: the frame is the window until it is shown, as on X11.
    const auto handle = QGuiApplication::platformName() == QLatin1String("windows")
                            ? reinterpret_cast<HWND>(window.winId())
                            : nullptr;
    RECT frame;
    RECT client;
    POINT origin{0, 0};
    if (!handle || !GetWindowRect(handle, &frame) || !GetClientRect(handle, &client) ||
        !ClientToScreen(handle, &origin)) {
        window.move(outer.topLeft());
        window.resize(outer.size());
        return false;
    }
    const QMargins margins(origin.x - frame.left, origin.y - frame.top,
                           frame.right - (origin.x + client.right),
                           frame.bottom - (origin.y + client.bottom));
    window.setGeometry(outer.marginsRemoved(margins));
    return true;
}
