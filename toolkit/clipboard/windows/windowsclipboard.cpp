// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "clipboardlog.h"
#include "clipboardreader.h"
#include "pastedtext.h"

#include <windows.h>

#include <atomic>
#include <chrono>
#include <memory>

namespace
{

// What a reading thread is asked, by a message sent to its window, when the
// paste gives up on it.
constexpr UINT giveUp = WM_APP + 1;
// How long the window's thread waits for the reading thread to take that
// message.
constexpr DWORD giveUpTimeoutMs = 100;
// The property of the reading thread's window that points to its read.
constexpr const wchar_t* readProperty = L"SarveloClipboardRead";

// One read of the clipboard, shared by the window's thread and the thread
// that reads; whichever is done with it last lets it go.
struct ClipboardRead {
    qsizetype space = 0;
    std::optional<QString> text;       // written by the reading thread before it ends
    std::atomic<HWND> window{};        // the reading thread's, while it holds the clipboard
    bool opened = false;               // the reading thread's own
    bool givenUp = false;              // the reading thread's own
    std::atomic<bool> finished{false}; // set by the reading thread as it ends
};

// The reading thread's window: the clipboard is opened for it, and a paste
// that gives up has it close the clipboard, also while GetClipboardData
// still waits for a late owner (a thread waiting for another program's
// answer to a sent message takes the messages sent to its own windows).
LRESULT CALLBACK onReaderMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != giveUp)
        return DefWindowProcW(window, message, wParam, lParam);
    auto* read = static_cast<ClipboardRead*>(GetPropW(window, readProperty));
    if (!read)
        return 0;
    read->givenUp = true;
    if (read->opened)
        CloseClipboard();
    read->opened = false;
    return 0;
}

const wchar_t* readerWindowClass()
{
    static const wchar_t* name = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = onReaderMessage;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"SarveloClipboardReader";
        RegisterClassW(&windowClass);
        return windowClass.lpszClassName;
    }();
    return name;
}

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

// The start of the clipboard's text that fits into the read's space; none
// where the clipboard is held open by another program or holds no text, or
// the paste gave up on the read.
std::optional<QString> readClipboard(ClipboardRead& read)
{
    HWND window = CreateWindowExW(0, readerWindowClass(), L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    if (!window)
        return std::nullopt;
    SetPropW(window, readProperty, &read);
    read.window = window;
    std::optional<QString> text;
    // Another program holding the clipboard open, or a clipboard without
    // text: Qt's clipboard tries again, and converts what it finds.
    read.opened = OpenClipboard(window) != 0;
    if (read.opened) {
        // An owner that renders its text only when asked is asked here, and
        // this waits for as long as it takes, or until the paste gives up.
        HANDLE block = GetClipboardData(CF_UNICODETEXT);
        if (!read.givenUp) {
            const LockedMemory units(block);
            if (units.Start())
                text = StartOfUtf16(static_cast<const char16_t*>(units.Start()),
                                    static_cast<qsizetype>(units.Size() / sizeof(char16_t)),
                                    read.space);
        }
        if (read.opened)
            CloseClipboard();
        read.opened = false;
    }
    read.window = nullptr;
    RemovePropW(window, readProperty);
    DestroyWindow(window);
    return text;
}

DWORD WINAPI readOnItsOwnThread(LPVOID parameter)
{
    const std::unique_ptr<std::shared_ptr<ClipboardRead>> read(
        static_cast<std::shared_ptr<ClipboardRead>*>(parameter));
    (*read)->text = readClipboard(**read);
    (*read)->finished = true;
    return 0;
}

// Windows, through Win32: another program's clipboard text is copied only as
// far as the field keeps it, on a thread of its own that a late owner may
// hold, but neither the window nor the clipboard past the paste's deadline.
class WindowsClipboardReader final : public ClipboardReader
{
public:
    std::optional<QString> StartOfText(QClipboard::Mode mode, qsizetype space,
                                       const PasteDeadline& deadline) override
    {
        // Windows has no selection of its own.
        if (mode != QClipboard::Clipboard)
            return std::nullopt;
        // While a read that was given up still waits for the owner of the
        // same clipboard, asking that owner again would only wait as long
        // once more, and leave one more thread waiting.
        const DWORD sequence = GetClipboardSequenceNumber();
        if (lateRead && !lateRead->finished && sequence == lateSequence) {
            qCDebug(ClipboardLog, "Windows: the owner still renders the text of a paste "
                                  "given up: nothing is pasted");
            return QString();
        }
        lateRead.reset();
        const auto read = std::make_shared<ClipboardRead>();
        read->space = space;
        auto handedOver = std::make_unique<std::shared_ptr<ClipboardRead>>(read);
        HANDLE thread = CreateThread(nullptr, 0, readOnItsOwnThread, handedOver.get(), 0, nullptr);
        if (!thread)
            return std::nullopt;
        // The thread's now, which lets it go when it ends.
        static_cast<void>(handedOver.release());
        const bool done =
            WaitForSingleObject(thread, static_cast<DWORD>(deadline.MillisecondsLeft())) !=
            WAIT_TIMEOUT;
        if (!done) {
            // The thread waits on for the owner, but closes the clipboard
            // now, so that other programs and the next paste may use it. A
            // thread not waiting for the owner any more has closed it
            // itself, or is about to.
            if (HWND window = read->window)
                SendMessageTimeoutW(window, giveUp, 0, 0, SMTO_NORMAL, giveUpTimeoutMs, nullptr);
            lateRead = read;
            lateSequence = sequence;
        }
        CloseHandle(thread);
        if (!done) {
            qCDebug(ClipboardLog, "Windows: gave up the owner's text at the paste's deadline");
            return QString();
        }
        if (!read->text)
            qCDebug(ClipboardLog, "Windows: the clipboard is held open or has no text");
        else if (read->text->isEmpty())
            qCDebug(ClipboardLog, "Windows: the owner sent nothing");
        return read->text;
    }

private:
    // The last read given up on, while its thread may still wait, and the
    // clipboard's sequence number when it began.
    std::shared_ptr<ClipboardRead> lateRead;
    DWORD lateSequence = 0;
};

} // namespace

std::unique_ptr<ClipboardReader> MakeWindowsClipboardReader()
{
    return std::make_unique<WindowsClipboardReader>();
}
