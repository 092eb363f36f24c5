#include "tplatform.h"

#include <QWidget>
#include <QWindow>

void InstallFontSubstitutes()
{
    // Windows has "MS Sans Serif" itself, and Qt asks GDI for it by name.
}

bool PlaceOuterFrame(QWidget& window, const QRect& outer)
{
    // Windows knows a window's frame as soon as the window exists, before it
    // is shown: create it hidden and give the client area what the frame
    // leaves of the outer rectangle, which is then what GetWindowRect reports,
    // invisible resize borders included. The window appears there from its
    // first frame.
    window.winId();
    const QMargins frame = window.windowHandle()->frameMargins();
    window.setGeometry(outer.marginsRemoved(frame));
    return true;
}
