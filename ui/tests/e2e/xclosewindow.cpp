// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers

// Asks an X window to close, as a window manager's close button does: sends
// it WM_DELETE_WINDOW. For window managers that offer no way to close a
// window from a script.
//   xclosewindow WINDOW_ID
// Ends once the X server has delivered the request. A client that hangs up
// right after sending may lose it: a busy server that wakes to find the
// request and the hang-up together closes the connection without reading it.

#include "xcbreply.h"

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOW_ID\n", argv[0]);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "%s: cannot reach the X server\n", argv[0]);
        return 1;
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    message.type = InternAtom(connection, "WM_PROTOCOLS");
    message.data.data32[0] = InternAtom(connection, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // The checked request's answer, an error or none, comes after the server
    // has handled the request, so the wait also tells a bad window id.
    xcb_generic_error_t* error = xcb_request_check(
        connection, xcb_send_event_checked(connection, 0, message.window, XCB_EVENT_MASK_NO_EVENT,
                                           reinterpret_cast<const char*>(&message)));
    const bool delivered = !error && !xcb_connection_has_error(connection);
    if (error)
        std::fprintf(stderr, "%s: the X server refused the request (error %d)\n", argv[0],
                     error->error_code);
    std::free(error);
    xcb_disconnect(connection);
    return delivered ? 0 : 1;
}
