// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "options.h"

#include <vector>

namespace
{

// Matches exactly, case included, so "CSV" is refused. The message lists the accepted names by
// hand and has to follow the comparisons above it.
TFormat OutputFormat(const std::string& name)
{
    if (name == "csv")
        return TFormat::Csv;
    if (name == "tsv")
        return TFormat::Tsv;
    if (name == "jsonl")
        return TFormat::Jsonl;
    if (name == "text")
        return TFormat::Text;
    throw TUsageError{"unknown output format '" + name + "' (csv, tsv, jsonl or text)"};
}

// Takes fewer names than OutputFormat: "jsonl" and "text" can be written but not read, so --from
// jsonl throws.
TInputFormat InputFormat(const std::string& name)
{
    if (name == "csv")
        return TInputFormat::Csv;
    if (name == "tsv")
        return TInputFormat::Tsv;
    throw TUsageError{"unknown input format '" + name + "' (csv or tsv)"};
}

} // namespace

// One pass sorts the arguments into options and plain names; the checks that depend on several of
// them wait until the loop ends, so options and names may come in any order. An option given twice
// keeps its last value.
TOptions ParseOptions(std::span<const std::string> arguments)
{
    TOptions options;
    std::vector<std::string> names;
    // These two record that the option was seen, because the check after the loop asks whether it
    // was given, not what it holds.
    bool inputGiven = false;
    bool columnsGiven = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone "-" counts as a name here; it means standard input only as the value of --input.
        // After "--" everything is a name, so a name that itself starts with a dash can still be
        // given.
        if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
            names.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // --name=value or --name value.
        std::string option = argument;
        std::optional<std::string> value;
        // Only the long form is split, at its first '=': "--format=csv" becomes "--format" and
        // "csv", while "-f=csv" stays whole and ends as an unknown option. Later '=' signs belong
        // to the value, as in "--input=a=b.csv".
        if (const std::size_t equals = argument.find('=');
            argument.starts_with("--") && equals != std::string::npos) {
            option = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        // Prefers the value after '='; otherwise takes the next argument and moves the loop's own
        // index past it, so that it isn't read again as an option or a name. That argument is
        // taken whatever it looks like, which is what lets "--input -" work. Call it once per
        // option, since a second call could consume another argument.
        const auto takeValue = [&]() -> std::string {
            if (value)
                return *value;
            if (i + 1 >= arguments.size())
                throw TUsageError{"option '" + option + "' needs a value"};
            return arguments[++i];
        };
        // Flags call this so that "--header=yes" is an error instead of having its value dropped.
        const auto noValue = [&] {
            if (value)
                throw TUsageError{"option '" + option + "' takes no value"};
        };
        // Returns at once: arguments after --help are not looked at, and the checks after the loop
        // don't run. Errors in earlier arguments have already been thrown.
        if (option == "--help" || option == "-h") {
            noValue();
            options.Mode = TOptions::TMode::Help;
            return options;
        }
        if (option == "--version" || option == "-V") {
            noValue();
            options.Mode = TOptions::TMode::Version;
            return options;
        }
        if (option == "--input" || option == "-i") {
            options.Input = takeValue();
            // An empty value can arrive as "--input=" or as an empty argument.
            if (options.Input.empty())
                throw TUsageError{"option '--input' needs a file name, or - for standard input"};
            inputGiven = true;
        } else if (option == "--header") {
            noValue();
            options.Header = true;
        } else if (option == "--columns" || option == "-c") {
            const std::string columns = takeValue();
            const std::size_t comma = columns.find(',');
            // Exactly one comma with text on both sides: "1,2" passes; "12", ",2", "1," and
            // "1,2,3" throw. A column whose name contains a comma therefore has to be given by its
            // number.
            if (comma == std::string::npos || comma == 0 || comma + 1 == columns.size() ||
                columns.find(',', comma + 1) != std::string::npos)
                throw TUsageError{"option '--columns' needs two columns, FIRST,SURNAME"};
            options.FirstNameColumn = columns.substr(0, comma);
            options.SurnameColumn = columns.substr(comma + 1);
            columnsGiven = true;
        } else if (option == "--from") {
            options.From = InputFormat(takeValue());
        } else if (option == "--format" || option == "-f") {
            options.Format = OutputFormat(takeValue());
        } else if (option == "--keep-going" || option == "-k") {
            noValue();
            options.KeepGoing = true;
        } else {
            throw TUsageError{"unknown option '" + option + "'"};
        }
    }

    // --input decides the mode, wherever it stood among the arguments.
    if (inputGiven) {
        if (!names.empty())
            throw TUsageError{"give either a first name and a surname or --input, not both"};
        options.Mode = TOptions::TMode::Input;
        return options;
    }
    // Reached only without --input. --format is left out of this check because it applies to a
    // single name as well.
    if (options.Header || columnsGiven || options.From || options.KeepGoing)
        throw TUsageError{"--header, --columns, --from and --keep-going go with --input"};
    // Both names have to be present, though either may be an empty argument.
    if (names.size() != 2)
        throw TUsageError{names.empty() ? "give a first name and a surname, or --input FILE"
                                        : "give exactly two names, the first name and the surname"};
    options.FirstName = names[0];
    options.Surname = names[1];
    return options;
}

// The options are listed here by hand, apart from the comparisons in ParseOptions, so a change to
// one needs the same change in the other.
std::string UsageText()
{
    return R"(Usage: sarvelo-figures [--format FORMAT] FIRST-NAME SURNAME
       sarvelo-figures --input FILE [OPTION]...
Print the fifteen Pythagorean figures of the cross that Sarvelo's window shows
for a first name and a surname: of one name, or of every record of a CSV or
TSV file, in order.

  -i, --input FILE        read the names from FILE, one record a line; - reads
                          standard input
      --header            the first record names the columns
  -c, --columns FIRST,SURNAME
                          the first name's and the surname's column, each by
                          its name in the header or its number from 1
                          (default: 1,2); the other columns pass through
      --from csv|tsv      the input's format (default: from the file's
                          extension, else csv)
  -f, --format csv|tsv|jsonl|text
                          the output's format (default: the input's; text for
                          one name)
  -k, --keep-going        write an error in place of a bad record's figures
                          and go on; exit 1 at the end if any record was bad
  -h, --help              print this help and exit
  -V, --version           print the version and exit

Input may be UTF-8, with or without a byte order mark, or UTF-16 with its
mark; output is UTF-8. A name is computed in full, however long: the window's
typing limit does not apply. A blank line, or names without a letter that has
a value, give empty figures.

Exit status: 0 all well, 1 bad data or a file that cannot be read or written,
2 bad usage.

Examples:
  sarvelo-figures Jan Novák
  sarvelo-figures --input clients.csv --header --columns Meno,Priezvisko
)";
}
