// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include <QLoggingCategory>

// What the clipboard readers did with a paste: when a reader leaves it to
// Qt's clipboard, gives up at the paste's deadline, or finds an owner that
// sends nothing. Silent unless asked for, in every build:
//   QT_LOGGING_RULES=sarvelo.clipboard.debug=true sarvelo
Q_DECLARE_LOGGING_CATEGORY(ClipboardLog)
