// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

// What differs between the operating systems the toolkit runs on, whatever
// their window system: the face that stands in for the forms' design font.
// One implementation per system (tplatform_<system>.cpp).

// Registers the font substitutes the forms' design font needs here.
void InstallFontSubstitutes();
