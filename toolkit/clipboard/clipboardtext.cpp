// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "clipboardtext.h"

#include "clipboardlog.h"
#include "clipboardreader.h"
#include "pastedtext.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>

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
        qCDebug(ClipboardLog, "the reader cannot answer this paste: Qt's clipboard reads it");
    }
    return LeadingPart(clipboard->text(mode), space).toString();
}

namespace
{

// Readies the reader when the event posted to it is delivered.
class ReaderPreparation : public QObject
{
public:
    using QObject::QObject;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        if (ClipboardReader* reader = RunningClipboardReader())
            reader->Prepare();
        deleteLater();
        return true;
    }
};

} // namespace

void PrepareClipboardReader()
{
    // An event posted now is delivered at the loop's first turn, before the
    // events that paint the first frame.
    QCoreApplication::postEvent(new ReaderPreparation(QCoreApplication::instance()),
                                new QEvent(QEvent::User));
}
