// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "clipboardtext.h"

#include "clipboardreader.h"
#include "pastedtext.h"

#include <QGuiApplication>
#include <QMetaObject>

QString ClipboardText(QClipboard::Mode mode, qsizetype space)
{
    if (space <= 0)
        return {};
    // Set once, as the user asks for the paste; every wait draws from it.
    const PasteDeadline deadline = PasteDeadline::FromNow();
    // The program's own clipboard or selection text is in memory already.
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const bool own =
        mode == QClipboard::Clipboard ? clipboard->ownsClipboard() : clipboard->ownsSelection();
    if (ClipboardReader* reader = own ? nullptr : RunningClipboardReader()) {
        if (std::optional<QString> start = reader->StartOfText(mode, space, deadline))
            return *start;
    }
    return LeadingPart(clipboard->text(mode), space).toString();
}

void PrepareClipboardReader()
{
    QMetaObject::invokeMethod(
        qApp,
        [] {
            if (ClipboardReader* reader = RunningClipboardReader())
                reader->Prepare();
        },
        Qt::QueuedConnection);
}
