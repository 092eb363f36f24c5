// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include "options.h"
#include "output.h"

// Runs the command over a file: reads its text on this thread and cuts it
// into batches of whole records, which workers read, compute and format;
// writes the batches' output in the input's order. Gives the exit code. Throws TWriteError and
// TUsageError.
int RunOverFile(const TOptions& options, TOutputSink& sink);
