// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "windowframe.h"

QEvent::Type FrameChangedEvent()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

QMargins FrameOfFrameWindow(QRect frameWindow, QRect client, QPoint askedPosition)
{
    QMargins margins(client.left() - frameWindow.left(), client.top() - frameWindow.top(),
                     frameWindow.right() - client.right(), frameWindow.bottom() - client.bottom());

    // The window manager puts the drawn frame's corner where the window asked
    // for it (north-west gravity), so what lies before that corner is shadow;
    // a shadow as wide on every side is taken off every side. A frame window
    // elsewhere (not placed yet, or placed by the window manager's own choice)
    // tells nothing of a shadow, and all of it counts as frame.
    const QPoint shadow = askedPosition - frameWindow.topLeft();
    const int width = shadow.x();
    if (width > 0 && shadow.y() == width && width < margins.left() && width < margins.top() &&
        width < margins.right() && width < margins.bottom())
        margins -= QMargins(width, width, width, width);
    return margins;
}
