// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "command.h"

#include "filerun.h"
#include "namefigures.h"
#include "options.h"
#include "output.h"
#include "platform.h"
#include "textdecoding.h"

#include <tuple>

namespace
{

// Turns the argument list into an exit code. The options are parsed before standard output is
// opened as the sink, and the mode then picks the help text, the version, one name's figures or a
// run over a file. Faults met on the way arrive as exceptions, which RunCommand turns into a
// message on standard error and a code, so OneName can write without checking for failures.
constexpr std::string_view ProgramName = "sarvelo-figures";

int OneName(const TOptions& options, TOutputSink& sink)
{
    std::u32string firstName;
    std::u32string surname;
    for (const auto& [text, decoded, what] :
         {std::tuple{&options.FirstName, &firstName, "first name"},
          std::tuple{&options.Surname, &surname, "surname"}}) {
        // A true result means failure: DecodeUtf8 gives something back when the text is malformed.
        if (DecodeUtf8(*text, *decoded)) {
            WriteStandardError(std::string(ProgramName) + ": the " + what +
                               " is not valid UTF-8\n");
            return ExitBadData;
        }
    }
    TNameFigures figures;
    TRecordWriter::TLayout layout;
    layout.Format = options.Format.value_or(TFormat::Text);
    layout.Columns = {"first_name", "surname"};
    layout.ShowColumns = false;
    TRecordWriter writer(sink, std::move(layout));
    writer.Header();
    writer.Write({options.FirstName, options.Surname}, figures.Compute(firstName, surname));
    writer.Flush();
    return ExitSuccess;
}

} // namespace

int RunCommand(const std::vector<std::string>& arguments)
{
    TOptions options;
    try {
        options = ParseOptions(arguments);
    } catch (const TUsageError& error) {
        WriteStandardError(std::string(ProgramName) + ": " + error.Message + "\nTry '" +
                           std::string(ProgramName) + " --help' for more information.\n");
        return ExitBadUsage;
    }
    const std::unique_ptr<TOutputSink> sink = StandardOutput();
    try {
        switch (options.Mode) {
        case TOptions::TMode::Help:
            sink->Write(UsageText());
            return ExitSuccess;
        case TOptions::TMode::Version:
            sink->Write(std::string(ProgramName) + " " SARVELO_VERSION "\n");
            return ExitSuccess;
        case TOptions::TMode::OneName:
            return OneName(options, *sink);
        case TOptions::TMode::Input:
            return RunOverFile(options, *sink);
        }
    } catch (const TWriteError& error) {
        // When the output's reader has gone, as when a pipe is closed early, there is nothing to
        // complain about: the run ends quietly as a success.
        if (error.ReaderGone)
            return ExitSuccess;
        WriteStandardError(std::string(ProgramName) + ": cannot write the output: " + error.Reason +
                           "\n");
        // Wrong column choices surface here rather than in ParseOptions, because RunOverFile
        // checks them against the header; column 0 is one such case.
        return ExitBadData;
    } catch (const TUsageError& error) {
        WriteStandardError(std::string(ProgramName) + ": " + error.Message + "\nTry '" +
                           std::string(ProgramName) + " --help' for more information.\n");
        return ExitBadUsage;
    }
    return ExitSuccess;
}
