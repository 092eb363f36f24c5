// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "pastedtext.h"

#include "fieldroom.h"

#include <algorithm>

std::uint32_t Utf8BytesFor(qsizetype room)
{
    // A UTF-16 unit takes at most three bytes of UTF-8.
    return static_cast<std::uint32_t>(std::min<qsizetype>(room, 1 << 28) * 3 + 4);
}

QString StartOfUtf8(QByteArray bytes, std::uint32_t wanted, qsizetype room)
{
    if (static_cast<std::uint32_t>(bytes.size()) >= wanted) {
        // Cut short: the last character may be incomplete, and is not needed.
        qsizetype end = bytes.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(bytes.at(end)) & 0xC0) == 0x80)
            --end;
        bytes.truncate(end);
    }
    return LeadingPart(QString::fromUtf8(bytes), room).toString();
}
