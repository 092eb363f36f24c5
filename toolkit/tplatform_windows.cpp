#include "tplatform.h"

#include <QWidget>

#include <windows.h>

void InstallFontSubstitutes()
{
    // Windows has "MS Sans Serif" itself, and Qt asks GDI for it by name.
}

bool PlaceOuterFrame(QWidget& window, const QRect& outer)
{
    // Windows knows a window's frame as soon as the window exists, before it
    // is shown: create it hidden, ask Windows for its frame, and give the
    // client area what the frame leaves of the outer rectangle, which is then
    // what GetWindowRect reports, invisible resize borders included. The
    // window appears there from its first frame.
    const auto handle = reinterpret_cast<HWND>(window.winId());
    RECT frame;
    RECT client;
    GetWindowRect(handle, &frame);
    GetClientRect(handle, &client);
    POINT origin{0, 0};
    ClientToScreen(handle, &origin);
    const QMargins margins(origin.x - frame.left, origin.y - frame.top,
                           frame.right - (origin.x + client.right),
                           frame.bottom - (origin.y + client.bottom));
    window.setGeometry(outer.marginsRemoved(margins));
    return true;
}
