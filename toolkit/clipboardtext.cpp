// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "clipboardtext.h"

#include "fieldroom.h"
#include "platform/selection.h"

#include <QGuiApplication>

// Tries X11SelectionStart first and falls back to Qt's clipboard, whose whole text is fetched
// before LeadingPart cuts it; without room the result is empty.
QString ClipboardText(QClipboard::Mode mode, qsizetype room)
{
    if (room <= 0)
        return {};
    if (std::optional<QString> start = X11SelectionStart(mode, room))
        return *start;
    const QString text = QGuiApplication::clipboard()->text(mode);
    return LeadingPart(text, room).toString();
}
