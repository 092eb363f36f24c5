// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include "options.h"
#include "output.h"

// Runs the command over a file: reads its records on this thread, hands them
// in batches to workers that compute and format them, and writes the batches'
// output in the input's order. Gives the exit code. Throws TWriteError and
// TUsageError.
int RunOverFile(const TOptions& options, TOutputSink& sink);
