// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "../pastedtext.h"
#include "fieldroom.h"
#include "windowswindowsystem.h"

#include <QGuiApplication>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <memory>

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

// One read of the clipboard, shared by the window's thread and the thread
// that reads; whichever is done with it last lets it go.
struct ClipboardRead {
    qsizetype room;
    std::optional<QString> text; // written by the reading thread before it ends
};

// The start of the clipboard's text that fits into `room`; none where the
// clipboard is held open by another program or holds no text.
std::optional<QString> readClipboard(qsizetype room)
{
    // Another program holding the clipboard open, or a clipboard without
    // text: Qt's clipboard tries again, and converts what it finds.
    const OpenedClipboard clipboard;
    if (!clipboard.Opened())
        return std::nullopt;
    // An owner that renders its text only when asked is asked here, and
    // this waits for as long as it takes.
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

DWORD WINAPI readOnItsOwnThread(LPVOID parameter)
{
    const std::unique_ptr<std::shared_ptr<ClipboardRead>> read(
        static_cast<std::shared_ptr<ClipboardRead>*>(parameter));
    (*read)->text = readClipboard((*read)->room);
    return 0;
}

} // namespace

WindowsWindowSystem::WindowsWindowSystem() = default;

WindowsWindowSystem::~WindowsWindowSystem()
{
    // A read still waiting then ends with the process.
    if (lateRead)
        CloseHandle(lateRead);
}

std::optional<QString> WindowsWindowSystem::ClipboardStart(QClipboard::Mode mode, qsizetype room)
{
    // The program's own clipboard text is in memory already; Windows has no
    // selection of its own.
    if (mode != QClipboard::Clipboard || QGuiApplication::clipboard()->ownsClipboard())
        return std::nullopt;
    // A read given up on keeps the clipboard open until its owner answers;
    // until then no program can change the clipboard or read it.
    if (lateRead) {
        if (WaitForSingleObject(lateRead, 0) == WAIT_TIMEOUT)
            return QString();
        CloseHandle(lateRead);
        lateRead = nullptr;
    }

    // The clipboard is read on a thread of its own, so that an owner that
    // renders late holds that thread, and the window at most until the
    // deadline, after which the paste gives up and inserts nothing.
    const auto read = std::make_shared<ClipboardRead>(ClipboardRead{room, std::nullopt});
    auto handedOver = std::make_unique<std::shared_ptr<ClipboardRead>>(read);
    HANDLE thread = CreateThread(nullptr, 0, readOnItsOwnThread, handedOver.get(), 0, nullptr);
    if (!thread)
        return readClipboard(room);
    handedOver.release(); // the thread's now
    const auto deadline = std::chrono::milliseconds(pasteDeadline).count();
    if (WaitForSingleObject(thread, static_cast<DWORD>(deadline)) == WAIT_TIMEOUT) {
        lateRead = thread;
        return QString();
    }
    CloseHandle(thread);
    return read->text;
}
