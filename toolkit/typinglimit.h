// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include <QString>
#include <QValidator>

#include <functional>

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
