// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
// Compiled with exactly the include paths of the core, so it fails to build the
// moment Qt becomes reachable from the numerology library.
#if __has_include(<QtCore/qglobal.h>) || __has_include(<QObject>)
#error "the numerology core must not see Qt"
#endif
