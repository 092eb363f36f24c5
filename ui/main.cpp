// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "tapplication.h"
#include "unit1.h"

#include "MAINICON.h"

int main(int, char* argv[])
{
    // Only the program's name is passed on, not the arguments after it.
    TApplication application(argv[0]);
    application.SetDesktopFileName(SARVELO_APP_ID);
    application.SetIcon(MAINICON);
    application.Initialize();
    application.CreateForm(Form1);
    // Run's result becomes the process's exit status.
    return application.Run();
}
