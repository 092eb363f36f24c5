// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "fieldroom.h"

#include "platform/windowsystem.h"

#include <QGuiApplication>

#include <algorithm>

QStringView LeadingPart(QStringView text, qsizetype room)
{
    if (text.size() <= room)
        return text;
    qsizetype kept = std::max<qsizetype>(room, 0);
    if (kept > 0 && text.at(kept - 1).isHighSurrogate() && text.at(kept).isLowSurrogate())
        --kept;
    return text.first(kept);
}

QString ClipboardText(QClipboard::Mode mode, qsizetype room)
{
    if (room <= 0)
        return {};
    if (std::optional<QString> start = RunningWindowSystem().ClipboardStart(mode, room))
        return *start;
    const QString text = QGuiApplication::clipboard()->text(mode);
    return LeadingPart(text, room).toString();
}

TypingLimit::TypingLimit(int limit, std::function<qsizetype()> lengthBeforeEdit, QObject* parent)
    : QValidator(parent), limit(limit), lengthBeforeEdit(std::move(lengthBeforeEdit))
{
}

QValidator::State TypingLimit::validate(QString& input, int& pos) const
{
    const qsizetype allowed = std::max<qsizetype>(limit, lengthBeforeEdit());
    if (input.size() <= allowed)
        return Acceptable;

    // The caret stands at the end of what was just inserted: drop the excess
    // from there backwards, and a high surrogate whose partner went with it.
    const qsizetype excess = input.size() - allowed;
    qsizetype cut = std::max<qsizetype>(pos - excess, 0);
    input.remove(cut, excess);
    if (cut > 0 && input.at(cut - 1).isHighSurrogate() &&
        (cut == input.size() || !input.at(cut).isLowSurrogate())) {
        input.remove(--cut, 1);
    }
    pos = static_cast<int>(cut);
    return Acceptable;
}
