// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "fallbackwindowsystem.h"

#include "../windowframe.h"

#include <QWidget>

// Places a window through Qt's move and resize alone, ignores the asked position when reporting
// margins, and returns no clipboard start, so ClipboardText turns to QClipboard.
bool FallbackWindowSystem::PlaceOuterFrame(QWidget& window, const QRect& outer)
{
    window.move(outer.topLeft());
    window.resize(outer.size());
    return false;
}

QMargins FallbackWindowSystem::FrameMargins(QWidget* window, QPoint)
{
    return QtFrameMargins(window);
}

std::optional<QString> FallbackWindowSystem::ClipboardStart(QClipboard::Mode, qsizetype)
{
    return std::nullopt;
}
