// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

// Qt's accessibility bridge connects to the D-Bus session bus while the first
// form is built, and libdbus waits without a time limit for a bus that
// accepts the connection but never answers: the window would never appear.
// Called before the Qt application exists, this asks the session bus for a
// first answer, briefly; a bus that gives none is switched off for this
// process, so that Qt finds no bus at once. A bus that answers is left as it
// is, and screen readers go on working through it.
void AvoidUnansweringSessionBus();
