// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include <chrono>

// Ends the process with exitCode if it is still running after delay, without
// running anything more: for a teardown that can hang in a library the
// program does not control. A teardown that finishes in time ends the process
// itself, and the watch goes with it.
void EndProcessAfter(std::chrono::milliseconds delay, int exitCode);
