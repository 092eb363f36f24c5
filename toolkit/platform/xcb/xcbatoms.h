// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include "xcbreply.h"

#include <array>
#include <cstddef>

// The atoms the frames use, interned once per connection.
class XcbAtoms
{
public:
    enum Atom : std::size_t { NetFrameExtents, NetSupported, AtomCount };

    explicit XcbAtoms(xcb_connection_t* connection)
        : atoms(InternAtoms<AtomCount>(connection, {"_NET_FRAME_EXTENTS", "_NET_SUPPORTED"}))
    {
    }

    // XCB_ATOM_NONE when the connection broke before the server answered.
    [[nodiscard]] xcb_atom_t operator[](Atom atom) const { return atoms[atom]; }

private:
    std::array<xcb_atom_t, AtomCount> atoms{};
};
