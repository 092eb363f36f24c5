// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "tplatform.h"

#include <QGuiApplication>
#include <QWidget>

#include <windows.h>

void InstallFontSubstitutes()
{
    // Windows has "MS Sans Serif" itself, and Qt asks GDI for it by name.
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
