// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "sessionbus.h"

// Only Linux desktops reach Qt's accessibility through the session bus.
void AvoidUnansweringSessionBus() {}
