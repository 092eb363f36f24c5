// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include "../windowsystem.h"

// Windows, through Win32: the frame is known as soon as a window exists, so a
// window is placed exactly before it is shown (windowsframe.cpp); another
// program's clipboard text is copied only as far as the field keeps it, on
// a thread of its own that a late owner may hold, but not the window
// (windowsclipboard.cpp).
class WindowsWindowSystem : public WindowSystem
{
public:
    WindowsWindowSystem();
    ~WindowsWindowSystem() override;
    WindowsWindowSystem(const WindowsWindowSystem&) = delete;
    WindowsWindowSystem& operator=(const WindowsWindowSystem&) = delete;

    [[nodiscard]] bool PlaceOuterFrame(QWidget& window, const QRect& outer) override;
    [[nodiscard]] QMargins FrameMargins(QWidget* window, QPoint askedPosition) override;
    [[nodiscard]] std::optional<QString> ClipboardStart(QClipboard::Mode mode,
                                                        qsizetype room) override;

private:
    // The thread of a read given up on whose owner has not answered yet.
    void* lateRead = nullptr;
};
