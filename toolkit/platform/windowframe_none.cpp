// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "windowframe.h"

// Without libxcb there is no X server to ask: Windows, where Qt's report is
// Windows' own frame once the window is shown, and Wayland-only systems.
QMargins FrameMargins(QWidget* window, QPoint)
{
    return QtFrameMargins(window);
}
