// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include <QGuiApplication>
#include <QString>
#include <QStringView>

// The window system behind the Qt platform that runs, told in one place for
// the frames, the clipboard readers and the teardown alike.
enum class WindowSystemKind { X11, Wayland, Windows, Other };

// The window system behind the Qt platform of that name.
[[nodiscard]] inline WindowSystemKind WindowSystemKindOf(QStringView platform)
{
    if (platform == QLatin1String("xcb"))
        return WindowSystemKind::X11;
    // Qt's Wayland platform goes by several names, one per kind of drawing
    // (wayland, wayland-egl, wayland-brcm).
    if (platform.startsWith(QLatin1String("wayland")))
        return WindowSystemKind::Wayland;
    if (platform == QLatin1String("windows"))
        return WindowSystemKind::Windows;
    return WindowSystemKind::Other;
}

[[nodiscard]] inline WindowSystemKind RunningWindowSystemKind()
{
    return WindowSystemKindOf(QGuiApplication::platformName());
}
