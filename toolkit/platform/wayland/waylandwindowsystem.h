// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include "../windowsystem.h"

#include <memory>

class WaylandClipboardReader;

// Wayland, beside Qt's own client on the same display: the compositor places
// windows and draws their frame, if any, without telling the program
// (waylandframe.cpp); another program's clipboard, or primary selection, is
// read through a device of the toolkit's own, only as far as the field keeps
// it (waylandclipboard.cpp).
class WaylandWindowSystem : public WindowSystem
{
public:
    WaylandWindowSystem();
    ~WaylandWindowSystem() override;
    WaylandWindowSystem(const WaylandWindowSystem&) = delete;
    WaylandWindowSystem& operator=(const WaylandWindowSystem&) = delete;

    [[nodiscard]] bool PlaceOuterFrame(QWidget& window, const QRect& outer) override;
    [[nodiscard]] QMargins FrameMargins(QWidget* window, QPoint askedPosition) override;
    [[nodiscard]] std::optional<QString> ClipboardStart(QClipboard::Mode mode,
                                                        qsizetype room) override;

private:
    // None before the first paste, and where Qt gives no display or seat,
    // or the compositor no data device manager: Qt's clipboard reads pastes
    // then.
    std::unique_ptr<WaylandClipboardReader> reader;
    bool readerTried = false;
};

// The room of Qt's Wayland platform.
[[nodiscard]] std::unique_ptr<WindowSystem> MakeWaylandWindowSystem();
