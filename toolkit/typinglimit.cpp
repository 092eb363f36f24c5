// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "typinglimit.h"

#include <algorithm>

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
