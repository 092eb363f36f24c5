// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers

// A clipboard owner as slow as a stuck clipboard manager: it takes the
// CLIPBOARD selection (or with "primary" the PRIMARY one, which the middle
// button pastes), answers every request for UTF-8 text with an incremental
// transfer (INCR), and then sends one byte per chunk, one chunk per
// interval. With "out-of-order" it first tells the requestor of each chunk
// by a notice dated before the deletion that asked for it, and sends the
// chunk itself only an interval later. With --type it offers its text under
// the target TYPE instead of UTF8_STRING. It prints "owning" once it owns
// the selection, and ends when another program takes it or the X server goes
// away.
//   trickleowner CHUNKS INTERVAL_MS [primary] [out-of-order] [--type TYPE]

#include "xcbreply.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace
{

// The transfer under way: to whom, into which property, how far.
struct Transfer {
    xcb_window_t requestor = XCB_WINDOW_NONE;
    xcb_atom_t property = XCB_ATOM_NONE;
    int sent = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    bool primary = false;
    bool outOfOrder = false;
    const char* typeName = "UTF8_STRING";
    bool usage = argc < 3;
    for (int n = 3; n < argc; ++n) {
        if (std::strcmp(argv[n], "primary") == 0)
            primary = true;
        else if (std::strcmp(argv[n], "out-of-order") == 0)
            outOfOrder = true;
        else if (std::strcmp(argv[n], "--type") == 0 && n + 1 < argc)
            typeName = argv[++n];
        else
            usage = true;
    }
    if (usage) {
        std::fprintf(stderr,
                     "usage: %s CHUNKS INTERVAL_MS [primary] [out-of-order] [--type TYPE]\n",
                     argv[0]);
        return 2;
    }
    const int chunks = std::atoi(argv[1]);
    const auto interval = std::chrono::milliseconds(std::atoi(argv[2]));

    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "%s: cannot reach the X server\n", argv[0]);
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int n = 0; n < screenNumber && screens.rem > 0; ++n)
        xcb_screen_next(&screens);
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screens.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);

    const xcb_atom_t selection =
        primary ? xcb_atom_t{XCB_ATOM_PRIMARY} : InternAtom(connection, "CLIPBOARD");
    const xcb_atom_t targets = InternAtom(connection, "TARGETS");
    const xcb_atom_t offeredType = InternAtom(connection, typeName);
    const xcb_atom_t incremental = InternAtom(connection, "INCR");
    xcb_set_selection_owner(connection, window, selection, XCB_CURRENT_TIME);
    const auto owner = XcbAnswer(xcb_get_selection_owner_reply, connection,
                                 xcb_get_selection_owner(connection, selection));
    const bool owning = owner && owner->owner == window;
    if (!owning) {
        std::fprintf(stderr, "%s: could not take the clipboard\n", argv[0]);
        return 1;
    }
    std::puts("owning");
    std::fflush(stdout);

    Transfer transfer;
    while (const XcbEvent event{xcb_wait_for_event(connection)}) {
        const auto type = event->response_type & 0x7f;
        if (type == XCB_SELECTION_CLEAR)
            break;
        if (type == 0) { // an error: the requestor's window went away
            transfer = Transfer{};
        } else if (type == XCB_SELECTION_REQUEST) {
            const auto* request = reinterpret_cast<xcb_selection_request_event_t*>(event.get());
            xcb_atom_t answered = request->property;
            if (request->target == targets) {
                const xcb_atom_t offered[] = {targets, offeredType};
                xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request->requestor,
                                    request->property, XCB_ATOM_ATOM, 32, 2, offered);
            } else if (request->target == offeredType) {
                // Announce the transfer; the chunks follow each deletion.
                const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
                xcb_change_window_attributes(connection, request->requestor, XCB_CW_EVENT_MASK,
                                             &events);
                const uint32_t size = static_cast<uint32_t>(chunks);
                xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request->requestor,
                                    request->property, incremental, 32, 1, &size);
                transfer = Transfer{request->requestor, request->property, 0};
            } else {
                answered = XCB_ATOM_NONE;
            }
            xcb_selection_notify_event_t notify{};
            notify.response_type = XCB_SELECTION_NOTIFY;
            notify.time = request->time;
            notify.requestor = request->requestor;
            notify.selection = request->selection;
            notify.target = request->target;
            notify.property = answered;
            xcb_send_event(connection, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                           reinterpret_cast<const char*>(&notify));
        } else if (type == XCB_PROPERTY_NOTIFY) {
            const auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event.get());
            if (notify->state == XCB_PROPERTY_DELETE && notify->window == transfer.requestor &&
                notify->atom == transfer.property) {
                if (outOfOrder) {
                    xcb_property_notify_event_t stale{};
                    stale.response_type = XCB_PROPERTY_NOTIFY;
                    stale.window = transfer.requestor;
                    stale.atom = transfer.property;
                    stale.time = notify->time - 1;
                    stale.state = XCB_PROPERTY_NEW_VALUE;
                    xcb_send_event(connection, 0, transfer.requestor,
                                   XCB_EVENT_MASK_PROPERTY_CHANGE,
                                   reinterpret_cast<const char*>(&stale));
                    xcb_flush(connection);
                }
                std::this_thread::sleep_for(interval);
                // One byte, or the empty chunk that ends the transfer.
                const int length = transfer.sent < chunks ? 1 : 0;
                xcb_change_property(connection, XCB_PROP_MODE_REPLACE, transfer.requestor,
                                    transfer.property, offeredType, 8,
                                    static_cast<uint32_t>(length), "x");
                if (length == 0)
                    transfer = Transfer{};
                else
                    ++transfer.sent;
            }
        }
        xcb_flush(connection);
    }
    xcb_disconnect(connection);
    return 0;
}
