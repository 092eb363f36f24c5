// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

// sarvelo-figures: the fifteen figures of Sarvelo's cross for one name given
// on the command line, or for every record of a CSV or TSV file.
//
// options.cpp parses the arguments; for a file, textdecoding.cpp turns its
// bytes into UTF-8, recordreader.cpp cuts that into records, namefigures.cpp
// runs each record's two names through the core's refresh as a fresh window
// would, and output.cpp writes the record and its figures in the chosen
// format. platform_*.cpp give each system's files, arguments and console.

#include <string>
#include <vector>

inline constexpr int ExitSuccess = 0;
inline constexpr int ExitBadData = 1;
inline constexpr int ExitBadUsage = 2;

// Runs the command on its arguments (without the program's name) and gives
// its exit code.
int RunCommand(const std::vector<std::string>& arguments);
