// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

// What every file that talks to the X server through libxcb needs: replies
// and events freed when they go, atoms by name, and Qt's own connection.

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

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

// Qt's connection to the X server, or none where Qt runs on another platform
// (Wayland, the offscreen platform, which answers for X11 too without a
// server, or Windows) and the program has no X server to ask.
[[nodiscard]] inline xcb_connection_t* QtXcbConnection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}
