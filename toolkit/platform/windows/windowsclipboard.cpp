// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "fieldroom.h"
#include "windowswindowsystem.h"

#include <QGuiApplication>

#include <windows.h>

#include <algorithm>

namespace
{

// The clipboard, open while this lives; GetClipboardData needs it so.
class OpenedClipboard
{
public:
    OpenedClipboard() : opened(OpenClipboard(nullptr) != 0) {}
    ~OpenedClipboard()
    {
        if (opened)
            CloseClipboard();
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;

    [[nodiscard]] bool Opened() const { return opened; }

private:
    bool opened;
};

// A global memory block, locked while this lives.
class LockedMemory
{
public:
    explicit LockedMemory(HANDLE block) : block(block), start(block ? GlobalLock(block) : nullptr)
    {
    }
    ~LockedMemory()
    {
        if (start)
            GlobalUnlock(block);
    }
    LockedMemory(const LockedMemory&) = delete;
    LockedMemory& operator=(const LockedMemory&) = delete;

    [[nodiscard]] const void* Start() const { return start; }
    [[nodiscard]] SIZE_T Size() const { return GlobalSize(block); }

private:
    HANDLE block;
    void* start;
};

} // namespace

std::optional<QString> WindowsWindowSystem::ClipboardStart(QClipboard::Mode mode, qsizetype room)
{
    // The program's own clipboard text is in memory already; Windows has no
    // selection of its own.
    if (mode != QClipboard::Clipboard || QGuiApplication::clipboard()->ownsClipboard())
        return std::nullopt;
    // Another program holding the clipboard open, or a clipboard without
    // text: Qt's clipboard tries again, and converts what it finds.
    const OpenedClipboard clipboard;
    if (!clipboard.Opened())
        return std::nullopt;
    const LockedMemory text(GetClipboardData(CF_UNICODETEXT));
    if (!text.Start())
        return std::nullopt;

    // The text ends at its first NUL, or with its block. Only the units that
    // fit are copied, and the one after them, which decides whether a
    // surrogate pair at the end is cut.
    const auto* units = static_cast<const wchar_t*>(text.Start());
    const qsizetype limit =
        std::min<qsizetype>(static_cast<qsizetype>(text.Size() / sizeof(wchar_t)), room + 1);
    qsizetype length = 0;
    while (length < limit && units[length] != L'\0')
        ++length;
    return LeadingPart(QString::fromWCharArray(units, length), room).toString();
}
