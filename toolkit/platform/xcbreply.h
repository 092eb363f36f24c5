// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

// Replies and events freed when they go, and atoms by name: what every
// program that talks to the X server through libxcb needs, the toolkit and
// the tests' small X clients alike. Standard C++ and libxcb only.

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

// libxcb hands its replies and events to the caller, who frees them.
struct XcbFree {
    void operator()(void* reply) const { std::free(reply); }
};
template <class Value> using XcbReply = std::unique_ptr<Value, XcbFree>;

template <class Value> [[nodiscard]] XcbReply<Value> AdoptXcb(Value* reply)
{
    return XcbReply<Value>(reply);
}

// The atom of `name`, which the server makes if it does not know it yet;
// XCB_ATOM_NONE when the connection broke.
[[nodiscard]] inline xcb_atom_t InternAtom(xcb_connection_t* connection, std::string_view name)
{
    const auto reply = AdoptXcb(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}
