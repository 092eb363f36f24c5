// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include "colourscheme.h"

#include <QPalette>

#include <optional>

// The application's colours for the desktop's light or dark choice. Qt's own
// palette (its platform theme's) is kept wherever it already has the look
// the desktop asks for (KDE's colours, Windows' high contrast, every light
// desktop), so that the light look is exactly Qt's; the toolkit steps in only
// where Qt does not follow the choice, as on GNOME and on Windows.

// Whether a palette is a dark one: light text on a dark window.
[[nodiscard]] bool IsDark(const QPalette& palette);

// The toolkit's dark palette, for a dark desktop whose colours Qt does not
// know: Fusion's usual dark shades, with the three-dimensional edges of the
// edit fields in darker and lighter greys.
[[nodiscard]] QPalette DarkPalette();

// The palette the application takes for `scheme` when Qt's own palette is
// `qt` and the style's standard light one is `standardLight`; none when Qt's
// own is the one to keep.
[[nodiscard]] std::optional<QPalette> PaletteFor(ColourScheme scheme, const QPalette& qt,
                                                 const QPalette& standardLight);

// Gives the running application the palette for `scheme`, or gives it back
// Qt's own.
void FollowColourScheme(ColourScheme scheme);
