// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "clipboardreader.h"

#include "clipboardlog.h"
#include "windowsystemkind.h"

#include <QCoreApplication>
#include <QGuiApplication>

// Warnings only, unless the rules ask for more: a user's paste says nothing.
Q_LOGGING_CATEGORY(ClipboardLog, "sarvelo.clipboard", QtWarningMsg)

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
        std::unique_ptr<ClipboardReader> reader = readerOf(RunningWindowSystemKind());
        if (!reader)
            qCDebug(ClipboardLog) << "no reader of its own on the platform"
                                  << QGuiApplication::platformName()
                                  << "(or none built): Qt's clipboard reads every paste";
        return reader;
    }();
    return running.get();
}
