// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include "output.h"
#include "textdecoding.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// What the command needs of its system, a file per system: its arguments
// as UTF-8, files to read, and standard output and error that show the
// names' letters right (on a Windows console too).

// Called first: a closed pipe becomes an error of the write, not a signal.
void PrepareProcess();

// The arguments without the program's name, as UTF-8.
[[nodiscard]] std::vector<std::string> CommandLineArguments(int argc, char** argv);

// The file, or standard input for "-". Throws TReadError.
[[nodiscard]] std::unique_ptr<TByteSource> OpenInput(const std::string& path);

[[nodiscard]] std::unique_ptr<TOutputSink> StandardOutput();

// One message on standard error, as it stands.
void WriteStandardError(std::string_view utf8);
