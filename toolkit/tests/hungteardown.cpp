// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
// Test tool: a process whose end hangs for good, as Qt's Wayland teardown
// can, with the watch armed that ends it with exit code 7 after 200 ms.
#include "teardownwatchdog.h"

#include <future>

int main()
{
    EndProcessAfter(std::chrono::milliseconds(200), 7);
    std::promise<void> never;
    never.get_future().wait();
    return 0;
}
