// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include "../xcbreply.h"

#include <array>
#include <cstddef>

// The atoms the toolkit uses, interned once per connection, all requests
// sent before the first reply is read, as Qt's own xcb platform does.
class XcbAtoms
{
public:
    enum Atom : std::size_t {
        Clipboard,
        Utf8String,
        Incremental,
        PasteProperty,
        NetFrameExtents,
        NetSupported,
        AtomCount
    };

    explicit XcbAtoms(xcb_connection_t* connection)
    {
        static constexpr std::array<std::string_view, AtomCount> names = {
            "CLIPBOARD",     "UTF8_STRING",        "INCR",
            "SARVELO_PASTE", "_NET_FRAME_EXTENTS", "_NET_SUPPORTED"};
        std::array<xcb_intern_atom_cookie_t, AtomCount> asked{};
        for (std::size_t n = 0; n < AtomCount; ++n)
            asked[n] = AskAtom(connection, names[n]);
        for (std::size_t n = 0; n < AtomCount; ++n) {
            const auto reply = XcbAnswer(xcb_intern_atom_reply, connection, asked[n]);
            atoms[n] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        }
    }

    // XCB_ATOM_NONE when the connection broke before the server answered.
    [[nodiscard]] xcb_atom_t operator[](Atom atom) const { return atoms[atom]; }

private:
    std::array<xcb_atom_t, AtomCount> atoms{};
};
