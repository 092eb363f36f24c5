// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "../windowframe.h"
#include "waylandwindowsystem.h"

#include <QWidget>

bool WaylandWindowSystem::PlaceOuterFrame(QWidget& window, const QRect& outer)
{
    // The compositor places a window where it likes and frames it as it
    // likes; the stored rectangle is only a wish, and the frame stays the
    // window's own until it is shown.
    window.move(outer.topLeft());
    window.resize(outer.size());
    return false;
}

QMargins WaylandWindowSystem::FrameMargins(QWidget* window, QPoint)
{
    // A frame the compositor draws is never told to the program; Qt's report
    // is all there is (a frame Qt draws itself, or none).
    return QtFrameMargins(window);
}
