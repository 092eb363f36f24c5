// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
// Asks Windows about a top-level window, as a test sees it from outside the
// program. Started inside a Wine desktop, the probe has no console that
// reaches the test, so it writes its answer to a file, which appears complete
// (written beside it, then renamed), holding "none" when the question failed.
//   windowprobe OUTPUT rect TITLE         "left top width height" (GetWindowRect)
//   windowprobe OUTPUT client TITLE       "x y" of the client area's top-left corner
//   windowprobe OUTPUT closebutton TITLE  "x y" of the title bar's close button
//   windowprobe OUTPUT answers TITLE      "answered" once the window takes a
//                                         message again (a minute at most)
//   windowprobe OUTPUT clipboard          the clipboard's text, UTF-8
//   windowprobe OUTPUT run PROGRAM [ARGS] runs PROGRAM on the probe's desktop
//                                         and writes its exit code when it ends
// Screen points are in the desktop's pixels. The probe waits up to ten
// seconds for the window to appear, or for the clipboard to hold text.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>

namespace
{

HWND findWindow(const wchar_t* title)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        HWND window = FindWindowW(nullptr, title);
        if (window && IsWindowVisible(window))
            return window;
        Sleep(100);
    }
    return nullptr;
}

bool writeCloseButton(HWND window, FILE* out)
{
    // Hit-test the caption's middle row from the right edge inwards; the
    // first point Windows calls HTCLOSE is the close button's right edge.
    RECT outer;
    GetWindowRect(window, &outer);
    const int row = outer.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
    for (int x = outer.right - 1; x > outer.left; --x) {
        if (SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(x, row)) == HTCLOSE) {
            std::fprintf(out, "%d %d\n", x - GetSystemMetrics(SM_CXSIZE) / 4, row);
            return true;
        }
    }
    return false;
}

// Writes the clipboard's text. The copy that a test's keys ask for lands a
// little after the keys, and its owner holds the clipboard open while it
// writes: both are waited for, as the window is.
bool writeClipboard(FILE* out)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (OpenClipboard(nullptr)) {
            HANDLE data = GetClipboardData(CF_UNICODETEXT);
            const auto* text = data ? static_cast<const wchar_t*>(GlobalLock(data)) : nullptr;
            if (text) {
                const int size =
                    WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
                std::string utf8(size, '\0');
                WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
                std::fputs(utf8.c_str(), out);
                GlobalUnlock(data);
            }
            CloseClipboard();
            if (text)
                return true;
        }
        Sleep(100);
    }
    return false;
}

bool runProgram(int argc, wchar_t* argv[], FILE* out)
{
    // Each argument quoted; the tests pass none that holds a quote itself.
    std::wstring commandLine;
    for (int i = 0; i < argc; ++i)
        commandLine += (i ? L" \"" : L"\"") + std::wstring(argv[i]) + L"\"";
    const wchar_t* program = argv[0];
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process;
    if (!CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return false;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    std::fprintf(out, "%lu\n", code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

bool answer(int argc, wchar_t* argv[], FILE* out)
{
    const std::wstring question = argv[2];
    if (question == L"clipboard")
        return writeClipboard(out);
    if (question == L"run" && argc >= 4)
        return runProgram(argc - 3, argv + 3, out);
    if (argc != 4)
        return false;
    HWND window = findWindow(argv[3]);
    if (!window)
        return false;
    if (question == L"rect") {
        RECT outer;
        GetWindowRect(window, &outer);
        std::fprintf(out, "%ld %ld %ld %ld\n", outer.left, outer.top, outer.right - outer.left,
                     outer.bottom - outer.top);
        return true;
    }
    if (question == L"client") {
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        std::fprintf(out, "%ld %ld\n", origin.x, origin.y);
        return true;
    }
    if (question == L"closebutton")
        return writeCloseButton(window, out);
    if (question == L"answers") {
        if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 60000, nullptr))
            return false;
        std::fputs("answered\n", out);
        return true;
    }
    return false;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc < 3)
        return 2;
    const std::wstring output = argv[1];
    const std::wstring part = output + L".part";
    FILE* out = _wfopen(part.c_str(), L"w");
    if (!out)
        return 2;
    const bool answered = answer(argc, argv, out);
    if (!answered)
        std::fputs("none\n", out);
    std::fclose(out);
    MoveFileExW(part.c_str(), output.c_str(), MOVEFILE_REPLACE_EXISTING);
    return answered ? 0 : 1;
}
