// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include <QClipboard>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

class QWidget;

// What differs between the window systems the toolkit runs on: how a window
// is given its outer frame, what frame the desktop draws around it, and how
// another program's clipboard text is read. Each window system has one room
// (xcb/, wayland/, windows/), and fallback/ serves every other platform (Qt's
// offscreen one, say) with Qt's own answers. The room in use is the one of
// the Qt platform that runs, so that one Linux build serves X11 and Wayland.
class WindowSystem
{
public:
    virtual ~WindowSystem() = default;

    // Places a hidden top-level window so that its outer frame, title bar
    // and borders included, covers outer once it is shown. Returns true when
    // the window system knew the frame and the window is placed exactly;
    // false when the frame is known only after the window is shown and the
    // caller must fit it then.
    [[nodiscard]] virtual bool PlaceOuterFrame(QWidget& window, const QRect& outer) = 0;

    // The frame that the desktop draws around a top-level window, as far as
    // the program can know it. Null margins mean no frame yet, no frame at
    // all, or a frame drawn by a compositor that never tells the program
    // about it. askedPosition is where the window asked its outer frame's
    // top-left corner to be; a window manager that honours it shows where
    // its frame begins.
    [[nodiscard]] virtual QMargins FrameMargins(QWidget* window, QPoint askedPosition) = 0;

    // The start of another program's clipboard (or selection) text that fits
    // into `room` UTF-16 units, of which only that much is read, so that a
    // paste of 100 MB costs what the field keeps; empty when the owner did
    // not send its text in time. No value where this cannot be answered here
    // (the program's own clipboard, an owner without UTF-8 text, a window
    // system without a reader of its own): Qt's clipboard then reads it all.
    [[nodiscard]] virtual std::optional<QString> ClipboardStart(QClipboard::Mode mode,
                                                                qsizetype room) = 0;
};

// The room of the platform that runs, made at the first call, which comes
// after the Qt application exists and before its first window is shown.
[[nodiscard]] WindowSystem& RunningWindowSystem();
