// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "platform.h"

#include <windows.h>

#include <shellapi.h>

namespace
{

// Win32 input, output and arguments are adapted here to the UTF-8 text that the rest of the
// program works with. Paths and console text pass through Wide, while arguments and system
// messages come back through Utf8. Standard output and standard error share WriteHandle, which
// chooses between a console and a byte stream on each call. Failures leave as TReadError or
// TWriteError with SystemMessage's text, except that WriteStandardError swallows its own. Standard
// handles are borrowed; a file that OpenInput opens belongs to its THandleSource, which closes it.
std::wstring Wide(std::string_view utf8)
{
    if (utf8.empty())
        return {};
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

std::string Utf8(std::wstring_view wide)
{
    // The conversion call rejects a length of zero, so empty text has to be answered before it.
    if (wide.empty())
        return {};
    // The first call has no buffer and just measures. The length is passed explicitly, so no
    // terminating null is counted and the string gets exactly the converted bytes: the 5 units of
    // "Novák" need 6.
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                        nullptr, nullptr);
    return utf8;
}

std::string SystemMessage(DWORD error)
{
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER the system stores a pointer to its own buffer in `text`, hence the
    // cast; that buffer must go back through LocalFree. IGNORE_INSERTS is needed because no
    // arguments are passed for placeholders such as %1.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // If the system has no text for the code, the length is 0, the message is empty and the number
    // is reported instead. The copy must come before LocalFree.
    std::wstring message(text, length);
    LocalFree(text);
    // System messages end in a full stop and a line break, which would break up a line that quotes
    // them.
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                                message.back() == L' ' || message.back() == L'.'))
        message.pop_back();
    return message.empty() ? "error " + std::to_string(error) : Utf8(message);
}

class THandleSource : public TByteSource
{
public:
    THandleSource(HANDLE handle, bool owned) : handle(handle), owned(owned) {}
    ~THandleSource() override
    {
        if (owned)
            CloseHandle(handle);
    }
    // A copy of an owning source would close the same handle twice.
    THandleSource(const THandleSource&) = delete;
    THandleSource& operator=(const THandleSource&) = delete;

    std::size_t Read(char* buffer, std::size_t size) override
    {
        DWORD got = 0;
        // A successful read of 0 bytes is the end of a file, so both ends of input reach the
        // caller as 0.
        if (!ReadFile(handle, buffer, static_cast<DWORD>(size), &got, nullptr)) {
            const DWORD error = GetLastError();
            // The writing end of a pipe closed: the end of the input.
            if (error == ERROR_BROKEN_PIPE)
                return 0;
            throw TReadError{SystemMessage(error)};
        }
        return got;
    }

private:
    HANDLE handle;
    bool owned;
};

bool IsConsole(HANDLE handle)
{
    // The call succeeds just for console handles, so its success is the answer and the mode is
    // ignored.
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

// A console shows UTF-16 as it is given; a pipe or a file gets UTF-8 bytes.
void WriteHandle(HANDLE handle, std::string_view utf8)
{
    if (IsConsole(handle)) {
        const std::wstring wide = Wide(utf8);
        std::size_t at = 0;
        while (at < wide.size()) {
            DWORD written = 0;
            // A console may refuse one very large write, so 20000 units go out as 8192, 8192 and
            // 3616 if each chunk is taken whole; `at` follows what was really written.
            const auto chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size() - at, 8192));
            if (!WriteConsoleW(handle, wide.data() + at, chunk, &written, nullptr))
                throw TWriteError{SystemMessage(GetLastError()), false};
            at += written;
        }
        return;
    }
    while (!utf8.empty()) {
        DWORD written = 0;
        if (!WriteFile(handle, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr)) {
            // The code is saved first because SystemMessage makes system calls that may replace
            // it. The second member tells a pipe whose reader has gone from other failures.
            const DWORD error = GetLastError();
            throw TWriteError{SystemMessage(error),
                              error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE};
        }
        utf8.remove_prefix(written);
    }
}

class TStandardOutput : public TOutputSink
{
public:
    void Write(std::string_view utf8) override
    {
        WriteHandle(GetStdHandle(STD_OUTPUT_HANDLE), utf8);
    }
};

} // namespace

void PrepareProcess() {}

std::vector<std::string> CommandLineArguments(int, char**)
{
    // The arguments as typed, not in the ANSI code page that main's are in.
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    // Index 0 is the program's own name. The array and its strings are one block, freed together
    // after the copies are made.
    for (int i = 1; i < count; ++i)
        arguments.push_back(Utf8(wide[i]));
    LocalFree(wide);
    return arguments;
}

std::unique_ptr<TByteSource> OpenInput(const std::string& path)
{
    if (path == "-")
        return std::make_unique<THandleSource>(GetStdHandle(STD_INPUT_HANDLE), false);
    // Sharing for writing lets a file be read while another program still has it open for writing.
    const HANDLE handle =
        CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    // CreateFileW reports failure with this value, not with null.
    if (handle == INVALID_HANDLE_VALUE)
        throw TReadError{SystemMessage(GetLastError())};
    return std::make_unique<THandleSource>(handle, true);
}

std::unique_ptr<TOutputSink> StandardOutput()
{
    return std::make_unique<TStandardOutput>();
}

void WriteStandardError(std::string_view utf8)
{
    try {
        WriteHandle(GetStdHandle(STD_ERROR_HANDLE), utf8);
    } catch (const TWriteError&) {
        // Nowhere left to say it.
    }
}
