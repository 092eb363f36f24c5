// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "windowframe.h"

QMargins FrameMargins(QWidget* window, QPoint)
{
    return QtFrameMargins(window);
}
