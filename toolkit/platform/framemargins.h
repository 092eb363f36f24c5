// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include <QEvent>
#include <QMargins>
#include <QRect>
#include <QWidget>

// The margins of the frame around a window that every window system shares:
// what Qt reports of them, and the event that asks for them again.

// Posted to a window whose frame the window manager moved or resized after
// the window system's FrameMargins looked at it, for a second look.
[[nodiscard]] QEvent::Type FrameChangedEvent();

// What Qt itself reports of the frame.
[[nodiscard]] inline QMargins QtFrameMargins(const QWidget* window)
{
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}
