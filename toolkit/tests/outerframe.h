// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include <QGuiApplication>
#include <QRect>
#include <QWidget>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

// A top-level window's outer frame as the window system reports it. On
// Windows that is GetWindowRect, invisible resize borders included; under
// Wine, Qt's own frame geometry comes out narrower than that.
inline QRect ReportedOuterFrame(QWidget& window)
{
#ifdef Q_OS_WIN
    RECT outer;
    if (QGuiApplication::platformName() == QLatin1String("windows") &&
        GetWindowRect(reinterpret_cast<HWND>(window.winId()), &outer))
        return QRect(outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top);
#endif
    return window.frameGeometry();
}
