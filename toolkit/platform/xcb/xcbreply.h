// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

// Replies and events freed when they go, and atoms by name: what every
// program that talks to the X server through libxcb needs, the toolkit and
// the tests' small X clients alike. Standard C++ and libxcb only.

#include <xcb/xcb.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

// libxcb hands its replies and events to the caller, who frees them.
struct XcbFree {
    void operator()(void* reply) const { std::free(reply); }
};
template <class Value> using XcbReply = std::unique_ptr<Value, XcbFree>;
using XcbEvent = XcbReply<xcb_generic_event_t>;

// The reply to a request, taken with the request's own reply function:
//   XcbAnswer(xcb_get_geometry_reply, connection, xcb_get_geometry(connection, window))
// None when the request failed or the connection broke.
template <class Reply, class Cookie>
[[nodiscard]] XcbReply<Reply> XcbAnswer(Reply* (*replyOf)(xcb_connection_t*, Cookie,
                                                          xcb_generic_error_t**),
                                        xcb_connection_t* connection, Cookie cookie)
{
    return XcbReply<Reply>(replyOf(connection, cookie, nullptr));
}

// The next event that has arrived, if any.
[[nodiscard]] inline XcbEvent NextXcbEvent(xcb_connection_t* connection)
{
    return XcbEvent(xcb_poll_for_event(connection));
}

// The request that asks for the atom of `name`, which the server makes if it
// does not know it yet.
[[nodiscard]] inline xcb_intern_atom_cookie_t AskAtom(xcb_connection_t* connection,
                                                      std::string_view name)
{
    return xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data());
}

// The atom of `name`; XCB_ATOM_NONE when the connection broke.
[[nodiscard]] inline xcb_atom_t InternAtom(xcb_connection_t* connection, std::string_view name)
{
    const auto reply = XcbAnswer(xcb_intern_atom_reply, connection, AskAtom(connection, name));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The atoms of all `names`, every request sent before the first reply is
// read, as Qt's own xcb platform interns its atoms; XCB_ATOM_NONE for those
// the server did not answer because the connection broke.
template <std::size_t count>
[[nodiscard]] std::array<xcb_atom_t, count>
InternAtoms(xcb_connection_t* connection, const std::array<std::string_view, count>& names)
{
    std::array<xcb_intern_atom_cookie_t, count> asked{};
    for (std::size_t n = 0; n < count; ++n)
        asked[n] = AskAtom(connection, names[n]);
    std::array<xcb_atom_t, count> atoms{};
    for (std::size_t n = 0; n < count; ++n) {
        const auto reply = XcbAnswer(xcb_intern_atom_reply, connection, asked[n]);
        atoms[n] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    return atoms;
}
