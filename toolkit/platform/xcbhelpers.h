// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

// What the toolkit's files that talk to the X server need: xcbreply.h, and
// Qt's own connection.

#include "xcbreply.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

// Qt's connection to the X server, or none where Qt runs on another platform
// (Wayland, the offscreen platform, which answers for X11 too without a
// server, or Windows) and the program has no X server to ask.
[[nodiscard]] inline xcb_connection_t* QtXcbConnection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}
