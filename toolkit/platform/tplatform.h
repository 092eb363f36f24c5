// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include <QRect>

class QWidget;

// What differs between the window systems the toolkit runs on: the face that
// stands in for the forms' design font, and how a window is given its outer
// frame. One implementation per platform (tplatform_<platform>.cpp).

// Registers the font substitutes the forms' design font needs here.
void InstallFontSubstitutes();

// Places a hidden top-level window so that its outer frame, title bar and
// borders included, covers outer once it is shown. Returns true when the
// window system knew the frame and the window is placed exactly; false when
// the frame is known only after the window is shown and the caller must fit
// it then.
[[nodiscard]] bool PlaceOuterFrame(QWidget& window, const QRect& outer);
