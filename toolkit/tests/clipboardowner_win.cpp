// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers

// A Windows program that owns the clipboard with the UTF-8 text on its
// standard input, or in the file given, as CF_UNICODETEXT, until another
// program takes the clipboard. With --render-after MS, it puts the text there
// only when a program asks for it (delayed rendering), MS milliseconds after
// the request, as a slow owner does. It prints "owning" once it owns the
// clipboard, and with a file (for a Wine desktop, where no console reaches
// the caller) also makes FILE.owning then, and FILE.rendered once it has
// rendered its text late; it prints "rendered" then, too.
//   windowsclipboardowner [--render-after MS] [--file FILE]

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace
{

std::wstring text;
DWORD renderAfter = 0;
const char* file = nullptr;

// The text in a block of global memory, as the clipboard takes it.
HGLOBAL textBlock()
{
    const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!block)
        return nullptr;
    std::memcpy(GlobalLock(block), text.c_str(), bytes);
    GlobalUnlock(block);
    return block;
}

LRESULT CALLBACK onMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_RENDERFORMAT:
        if (wParam == CF_UNICODETEXT) {
            Sleep(renderAfter);
            SetClipboardData(CF_UNICODETEXT, textBlock());
            std::puts("rendered");
            std::fflush(stdout);
            if (file)
                std::ofstream(std::string(file) + ".rendered") << "rendered\n";
        }
        return 0;
    case WM_RENDERALLFORMATS:
        return 0; // the text goes with the owner
    case WM_DESTROYCLIPBOARD:
        PostQuitMessage(0); // another program took the clipboard
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    bool late = false;
    for (int n = 1; n < argc; n += 2) {
        if (n + 1 < argc && std::strcmp(argv[n], "--render-after") == 0) {
            late = true;
            renderAfter = static_cast<DWORD>(std::atoi(argv[n + 1]));
        } else if (n + 1 < argc && std::strcmp(argv[n], "--file") == 0) {
            file = argv[n + 1];
        } else {
            std::fprintf(stderr, "usage: %s [--render-after MS] [--file FILE]\n", argv[0]);
            return 2;
        }
    }

    std::string utf8;
    if (file) {
        std::ifstream in(file, std::ios::binary);
        utf8.assign(std::istreambuf_iterator<char>(in), {});
    } else {
        _setmode(_fileno(stdin), _O_BINARY);
        utf8.assign(std::istreambuf_iterator<char>(std::cin), {});
    }
    const int units =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    text.resize(static_cast<std::size_t>(units));
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), units);

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = onMessage;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"SarveloClipboardOwner";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                  nullptr, windowClass.hInstance, nullptr);
    // Another program may hold the clipboard open for a moment.
    bool opened = false;
    for (int attempt = 0; attempt < 100 && !(opened = OpenClipboard(window) != 0); ++attempt)
        Sleep(50);
    if (!opened) {
        std::fprintf(stderr, "%s: could not open the clipboard\n", argv[0]);
        return 1;
    }
    EmptyClipboard();
    SetClipboardData(CF_UNICODETEXT, late ? nullptr : textBlock());
    CloseClipboard();
    std::puts("owning");
    std::fflush(stdout);
    if (file)
        std::ofstream(std::string(file) + ".owning") << "owning\n";

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    return 0;
}
