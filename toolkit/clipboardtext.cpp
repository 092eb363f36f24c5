#include "clipboardtext.h"

#include "typinglimit.h"

#include <QGuiApplication>

QString ClipboardText(QClipboard::Mode mode, qsizetype room)
{
    const QString text = QGuiApplication::clipboard()->text(mode);
    return LeadingPart(text, room).toString();
}
