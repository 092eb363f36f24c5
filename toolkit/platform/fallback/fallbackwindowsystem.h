// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include "../windowsystem.h"

// Any platform without a room of its own (Qt's offscreen platform, or a
// window system whose libraries this build lacks): the frame is the window
// until it is shown, and Qt reports it then; Qt's clipboard reads pastes.
class FallbackWindowSystem : public WindowSystem
{
public:
    [[nodiscard]] bool PlaceOuterFrame(QWidget& window, const QRect& outer) override;
    [[nodiscard]] QMargins FrameMargins(QWidget* window, QPoint askedPosition) override;
    [[nodiscard]] std::optional<QString> ClipboardStart(QClipboard::Mode mode,
                                                        qsizetype room) override;
};
