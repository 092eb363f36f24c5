// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include <QClipboard>
#include <QString>
#include <QStringView>
#include <QValidator>

#include <functional>

// The room left in an edit field, counted in UTF-16 units, and what goes
// into it: the start of a text cut at whole characters, the validator that
// keeps users' edits within the limit, and the clipboard's text read only as
// far as it fits.

// The start of `text` that fits into `room` UTF-16 units, without the high
// half of a surrogate pair whose low half would not fit.
[[nodiscard]] QStringView LeadingPart(QStringView text, qsizetype room);

// The start of the clipboard's (or the selection's) text that fits into
// `room` UTF-16 units, never ending in the high half of a surrogate pair.
[[nodiscard]] QString ClipboardText(QClipboard::Mode mode, qsizetype room);

// Keeps what a user types, pastes, drops or commits from an input method
// within a field's limit of UTF-16 units. An insertion that would pass the
// limit is cut at its end, like Qt's own limit, but never between the two
// halves of a surrogate pair. A field that already holds more than the limit
// (text the program wrote) may shrink but not grow.
class TypingLimit : public QValidator
{
public:
    TypingLimit(int limit, std::function<qsizetype()> lengthBeforeEdit, QObject* parent);

    State validate(QString& input, int& pos) const override;

private:
    int limit;
    std::function<qsizetype()> lengthBeforeEdit;
};
