// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

// The face that stands in for the forms' design font, which differs between
// the operating systems the toolkit runs on, whatever their window system.
// One implementation per system (fontstandins_<system>.cpp).

// Registers the font substitutes the forms' design font needs here.
void InstallFontSubstitutes();
