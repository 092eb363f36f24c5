// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

// Tells assistive technology what the toolkit's own kinds of control are:
// a form is a window, a shape a separator. Qt already knows edits and labels.
void InstallAccessibleRoles();
