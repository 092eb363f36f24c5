// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "teardownwatchdog.h"

#include <cstdlib>
#include <thread>

void EndProcessAfter(std::chrono::milliseconds delay, int exitCode)
{
    // Detached so the caller can go on with the teardown; both values are copied, since the call
    // returns first.
    std::thread([delay, exitCode] {
        std::this_thread::sleep_for(delay);
        std::_Exit(exitCode);
    }).detach();
}
