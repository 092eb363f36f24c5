// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "windowswindowsystem.h"

#include <QWidget>

#include <windows.h>

bool WindowsWindowSystem::PlaceOuterFrame(QWidget& window, const QRect& outer)
{
    // Windows knows a window's frame as soon as the window exists, before it
    // is shown: create it hidden, ask Windows for its frame, and give the
    // client area what the frame leaves of the outer rectangle, which is then
    // what GetWindowRect reports, invisible resize borders included. The
    // window appears there from its first frame.
    // Qt's window id is the HWND itself.
    const auto handle = reinterpret_cast<HWND>( // NOLINT(performance-no-int-to-ptr)
        window.winId());
    RECT frame;
    RECT client;
    POINT origin{0, 0};
    if (!GetWindowRect(handle, &frame) || !GetClientRect(handle, &client) ||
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
