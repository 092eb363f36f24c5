// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

// Installs Qt's own translation (an edit field's context menu, the names of
// keys, a message box's buttons) for the first of the system's UI languages
// that Qt has one for, from Qt's translations folder. The program's own texts
// are not translated. Under the C locale Qt's texts stay English and nothing
// is looked up. Needs the Qt application to exist.
void InstallQtTranslation();
