// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include <QEvent>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QWidget>

// The frame that the desktop draws around a top-level window, as far as the
// program can know it. Null margins mean no frame yet, no frame at all, or a
// frame drawn by a compositor that never tells the program about it.
//
// askedPosition is where the window asked its outer frame's top-left corner
// to be; a window manager that honours it shows where its frame begins.
[[nodiscard]] QMargins FrameMargins(QWidget* window, QPoint askedPosition);

// Posted to a window whose frame the window manager moved or resized after
// FrameMargins looked at it, for a second look.
[[nodiscard]] QEvent::Type FrameChangedEvent();

// The frame that a window manager's frame window draws around the client
// area, both on the screen, for a window that asked for its outer frame's
// corner at askedPosition. A compositing window manager's frame window can
// hold a shadow around the frame that is drawn; see windowframe.cpp.
[[nodiscard]] QMargins FrameOfFrameWindow(QRect frameWindow, QRect client, QPoint askedPosition);

// What Qt itself reports of the frame.
[[nodiscard]] inline QMargins QtFrameMargins(const QWidget* window)
{
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}
