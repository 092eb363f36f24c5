// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include "output.h"

#include <optional>
#include <span>
#include <string>

enum class TInputFormat { Csv, Tsv };

struct TOptions {
    enum class TMode { OneName, Input, Help, Version };
    TMode Mode = TMode::OneName;
    // One name.
    std::string FirstName;
    std::string Surname;
    // Many names: the file, "-" for standard input.
    std::string Input;
    bool Header = false;
    // The first name's and the surname's column, by name or number; by
    // default the first two.
    std::string FirstNameColumn;
    std::string SurnameColumn;
    std::optional<TInputFormat> From;
    std::optional<TFormat> Format;
    bool KeepGoing = false;
};

struct TUsageError {
    std::string Message;
};

// The command's arguments, without the program's name. Throws TUsageError.
[[nodiscard]] TOptions ParseOptions(std::span<const std::string> arguments);

// What --help prints.
[[nodiscard]] std::string UsageText();
