// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
// Compiled with exactly the command's include paths, so it fails to build the
// moment Qt becomes reachable from it.
#if __has_include(<QtCore/qglobal.h>) || __has_include(<QObject>)
#error "sarvelo-figures must not see Qt"
#endif
