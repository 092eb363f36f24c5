// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "command.h"
#include "platform.h"

int main(int argc, char** argv)
{
    PrepareProcess();
    return RunCommand(CommandLineArguments(argc, argv));
}
