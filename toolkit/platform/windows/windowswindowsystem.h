// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include "../windowsystem.h"

// Windows, through Win32: the frame is known as soon as a window exists, so a
// window is placed exactly before it is shown (windowsframe.cpp); another
// program's clipboard text is copied only as far as the field keeps it
// (windowsclipboard.cpp).
class WindowsWindowSystem : public WindowSystem
{
public:
    [[nodiscard]] bool PlaceOuterFrame(QWidget& window, const QRect& outer) override;
    [[nodiscard]] QMargins FrameMargins(QWidget* window, QPoint askedPosition) override;
    [[nodiscard]] std::optional<QString> ClipboardStart(QClipboard::Mode mode,
                                                        qsizetype room) override;
};
