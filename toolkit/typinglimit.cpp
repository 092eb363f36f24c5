// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "typinglimit.h"

#include "pastedtext.h"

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
    // from there backwards, and the high half of a surrogate pair whose low
    // half goes with it, as a paste from another program is cut.
    const qsizetype excess = input.size() - allowed;
    const qsizetype cut = std::max<qsizetype>(pos - excess, 0);
    const qsizetype kept = LeadingPart(input, cut).size();
    input.remove(kept, excess + cut - kept);
    pos = static_cast<int>(kept);
    return Acceptable;
}
