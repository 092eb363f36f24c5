// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "windowsystem.h"

#include "fallback/fallbackwindowsystem.h"

#include <QGuiApplication>

#include <memory>

// Each room is built only where its window system's libraries are.
#ifdef SARVELO_HAS_XCB
#include "xcb/xcbwindowsystem.h"
#endif
#ifdef SARVELO_HAS_WAYLAND
#include "wayland/waylandwindowsystem.h"
#endif
#ifdef _WIN32
#include "windows/windowswindowsystem.h"
#endif

namespace
{

std::unique_ptr<WindowSystem> roomOf(const QString& platform)
{
    std::unique_ptr<WindowSystem> room;
#ifdef SARVELO_HAS_XCB
    if (platform == QLatin1String("xcb"))
        room = MakeXcbWindowSystem();
#endif
#ifdef SARVELO_HAS_WAYLAND
    // Qt's Wayland platform goes by several names, one per kind of drawing.
    if (platform.startsWith(QLatin1String("wayland")))
        room = MakeWaylandWindowSystem();
#endif
#ifdef _WIN32
    if (platform == QLatin1String("windows"))
        room = std::make_unique<WindowsWindowSystem>();
#endif
    if (!room)
        room = std::make_unique<FallbackWindowSystem>();
    return room;
}

} // namespace

WindowSystem& RunningWindowSystem()
{
    static const std::unique_ptr<WindowSystem> running = roomOf(QGuiApplication::platformName());
    return *running;
}
