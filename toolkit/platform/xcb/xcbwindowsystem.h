// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include "windowsystem.h"
#include "xcbatoms.h"

#include <memory>
#include <optional>

// X11, asked through Qt's own connection to the X server: a window manager
// frames a window only once it is mapped, and publishes the frame, or is
// read from its frame window (xcbwindowsystem.cpp).
class XcbWindowSystem : public WindowSystem
{
public:
    explicit XcbWindowSystem(xcb_connection_t* connection);

    [[nodiscard]] QMargins FrameMargins(QWidget* window, QPoint askedPosition) override;

private:
    // Interned at the first question that needs them, which comes after the
    // first frame: start-up does not wait for the X server's answer.
    [[nodiscard]] const XcbAtoms& Atoms();

    xcb_connection_t* connection;
    std::optional<XcbAtoms> atoms;
};

// The window system of Qt's X11 platform; none when Qt has no X connection
// to give.
[[nodiscard]] std::unique_ptr<WindowSystem> MakeXcbWindowSystem();

// The frame that a window manager's frame window draws around the client
// area, both on the screen, for a window that asked for its outer frame's
// corner at askedPosition. A compositing window manager's frame window can
// hold a shadow around the frame that is drawn.
[[nodiscard]] QMargins FrameOfFrameWindow(QRect frameWindow, QRect client, QPoint askedPosition);
