// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include "pastedeadline.h"

#include <QClipboard>
#include <QString>

#include <memory>
#include <optional>

// Reads another program's clipboard (or selection) text itself, asking the
// owner only for what the field keeps, so that a paste of 100 MB costs what
// one of a full field costs. One reader per window system, in a folder of
// its own: X11's (xcb/), Wayland's (wayland/) and Windows' (windows/), each
// built only where its libraries are.
class ClipboardReader
{
public:
    virtual ~ClipboardReader() = default;

    // Runs once, at the event loop's first turn after the first window is
    // shown: for what must be in place before the window first has focus.
    virtual void Prepare() {}

    // The start of the text that fits into `space` UTF-16 units, read by
    // `deadline`; empty when the owner did not send it by then (a paste
    // that takes longer inserts nothing). None where this reader cannot
    // answer (an owner without UTF-8 text, a selection the window system
    // does not have here): Qt's clipboard reads it then.
    [[nodiscard]] virtual std::optional<QString> StartOfText(QClipboard::Mode mode, qsizetype space,
                                                             const PasteDeadline& deadline) = 0;
};

// The reader of the window system that runs, made at the first call; none
// where Qt's clipboard reads every paste (Qt's offscreen platform, say).
[[nodiscard]] ClipboardReader* RunningClipboardReader();

[[nodiscard]] std::unique_ptr<ClipboardReader> MakeXcbClipboardReader();
[[nodiscard]] std::unique_ptr<ClipboardReader> MakeWaylandClipboardReader();
[[nodiscard]] std::unique_ptr<ClipboardReader> MakeWindowsClipboardReader();
