// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "clipboardreader.h"

#include "../platform/windowsystemkind.h"

#include <QCoreApplication>

namespace
{

std::unique_ptr<ClipboardReader> readerOf(WindowSystemKind kind)
{
    switch (kind) {
#ifdef SARVELO_HAS_XCB
    case WindowSystemKind::X11:
        return MakeXcbClipboardReader();
#endif
#ifdef SARVELO_HAS_WAYLAND
    case WindowSystemKind::Wayland:
        return MakeWaylandClipboardReader();
#endif
#ifdef _WIN32
    case WindowSystemKind::Windows:
        return MakeWindowsClipboardReader();
#endif
    default:
        return nullptr;
    }
}

} // namespace

ClipboardReader* RunningClipboardReader()
{
    // A reader may hold what the window system's connection gives it, and
    // Qt takes that connection down with its application, before the
    // program's statics: the reader goes first.
    static std::unique_ptr<ClipboardReader> running = [] {
        qAddPostRoutine([] { running.reset(); });
        return readerOf(RunningWindowSystemKind());
    }();
    return running.get();
}
