// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include "windowsystem.h"

// Windows, through Win32: the frame is known as soon as a window exists, so a
// window is placed exactly before it is shown (windowswindowsystem.cpp); once it is
// shown, Qt's report is Windows' own frame.
class WindowsWindowSystem : public WindowSystem
{
public:
    [[nodiscard]] bool PlaceOuterFrame(QWidget& window, const QRect& outer) override;
};
