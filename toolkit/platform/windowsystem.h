// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

// How a window is given its outer frame on the window system the toolkit
// runs on, and what frame the desktop draws around it. The defaults are
// what holds wherever the program learns the frame only from Qt, once the
// window is shown: on Wayland, where the compositor places windows and
// draws their frame, if any, without telling the program, and on every
// platform without a folder of its own (Qt's offscreen one, say). X11 (xcb/)
// and Windows (windows/) know more. The one in use is that of the Qt
// platform that runs, so that one Linux build serves X11 and Wayland.
class WindowSystem
{
public:
    virtual ~WindowSystem() = default;

    // Places a hidden top-level window so that its outer frame, title bar
    // and borders included, covers outer once it is shown. Returns true when
    // the window system knew the frame and the window is placed exactly;
    // false when the frame is known only after the window is shown and the
    // caller must fit it then. By default the frame is the window until it
    // is shown, and the rectangle only a wish to a compositor that places
    // windows itself.
    [[nodiscard]] virtual bool PlaceOuterFrame(QWidget& window, const QRect& outer);

    // The frame that the desktop draws around a top-level window, as far as
    // the program can know it. Null margins mean no frame yet, no frame at
    // all, or a frame drawn by a compositor that never tells the program
    // about it. askedPosition is where the window asked its outer frame's
    // top-left corner to be; a window manager that honours it shows where
    // its frame begins. By default, what Qt reports (a frame Qt draws
    // itself, or none).
    [[nodiscard]] virtual QMargins FrameMargins(QWidget* window, QPoint askedPosition);
};

// The window system of the platform that runs, made at the first call, which
// comes after the Qt application exists and before its first window is shown.
[[nodiscard]] WindowSystem& RunningWindowSystem();
