// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "windowsystem.h"

#include "framemargins.h"
#include "windowsystemkind.h"

#include <QWidget>

#include <memory>

// Each window system's folder is built only where its libraries are.
#ifdef SARVELO_HAS_XCB
#include "xcb/xcbwindowsystem.h"
#endif
#ifdef _WIN32
#include "windows/windowswindowsystem.h"
#endif

// Chooses one WindowSystem for the running Qt platform at first use and keeps it, falling back to
// the base class, whose methods rely on Qt alone.
bool WindowSystem::PlaceOuterFrame(QWidget& window, const QRect& outer)
{
    window.move(outer.topLeft());
    // resize() leaves the frame out, so a frame drawn around the window later reaches beyond
    // outer.
    window.resize(outer.size());
    return false;
}

QMargins WindowSystem::FrameMargins(QWidget* window, QPoint)
{
    return QtFrameMargins(window);
}

namespace
{

std::unique_ptr<WindowSystem> windowSystemOf([[maybe_unused]] WindowSystemKind kind)
{
    std::unique_ptr<WindowSystem> windowSystem;
#ifdef SARVELO_HAS_XCB
    if (kind == WindowSystemKind::X11)
        windowSystem = MakeXcbWindowSystem();
#endif
#ifdef _WIN32
    if (kind == WindowSystemKind::Windows)
        windowSystem = std::make_unique<WindowsWindowSystem>();
#endif
    // Also reached on X11 when Qt gives no connection, so the result is never null.
    if (!windowSystem)
        windowSystem = std::make_unique<WindowSystem>();
    return windowSystem;
}

} // namespace

WindowSystem& RunningWindowSystem()
{
    // The platform is asked only once; a call before Qt has one would settle on the defaults for
    // good.
    static const std::unique_ptr<WindowSystem> running = windowSystemOf(RunningWindowSystemKind());
    return *running;
}
