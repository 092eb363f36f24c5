// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "options.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// ParseOptions is checked on argument lists as they stand after the program's name. Lists that
// must be refused are table rows, each with a piece of the message that TUsageError should carry;
// lists that must be accepted are parsed into TOptions, whose members are then compared. The
// refused rows cover missing and surplus names, options that clash, missing values and unknown
// words.
struct UsageCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string message;
};

class BadUsageTest : public ::testing::TestWithParam<UsageCase>
{
};

TEST_P(BadUsageTest, SaysWhatIsWrong)
{
    const UsageCase& c = GetParam();
    try {
        static_cast<void>(ParseOptions(c.arguments));
        // Reached when nothing was thrown; without it a wrongly accepted list would pass the test
        // unnoticed.
        ADD_FAILURE() << "accepted";
    } catch (const TUsageError& error) {
        // The row's text may stand anywhere in the message, so the wording around it can change
        // without breaking the test. The full message is printed on failure.
        EXPECT_NE(error.Message.find(c.message), std::string::npos) << error.Message;
    }
}

// In the row with --header, Jan and N must be read as two names and not as the flag's value, or
// the complaint would be a different one.
INSTANTIATE_TEST_SUITE_P(
    Arguments, BadUsageTest,
    ::testing::Values(
        UsageCase{"Nothing", {}, "give a first name and a surname"},
        UsageCase{"OneName", {"Jan"}, "exactly two names"},
        UsageCase{"ThreeNames", {"Jan", "Maria", "Novak"}, "exactly two names"},
        UsageCase{"NamesAndInput", {"Jan", "Novak", "--input", "a.csv"}, "not both"},
        UsageCase{"InputWithoutFile", {"--input"}, "needs a value"},
        UsageCase{"UnknownOption", {"--colour"}, "unknown option '--colour'"},
        UsageCase{"UnknownFormat", {"-i", "a", "--format", "xml"}, "unknown output format"},
        UsageCase{"UnknownFrom", {"-i", "a", "--from", "json"}, "unknown input format"},
        UsageCase{"OneColumn", {"-i", "a", "--columns", "2"}, "two columns"},
        UsageCase{"ThreeColumns", {"-i", "a", "--columns", "1,2,3"}, "two columns"},
        UsageCase{"HeaderWithoutInput", {"--header", "Jan", "N"}, "go with --input"},
        UsageCase{"ValueForAFlag", {"-i", "a", "--header=yes"}, "takes no value"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OptionsTest, ReadsEveryOptionInBothSpellings)
{
    // Long options appear with "=" and with the value as the next argument, short ones with the
    // next argument. A lone hyphen has to pass as the value of --input and not as an option.
    const std::vector<std::string> arguments{"--input=-",   "--header", "-c", "Meno,Priezvisko",
                                             "--from",      "tsv",      "-f", "jsonl",
                                             "--keep-going"};
    const TOptions options = ParseOptions(arguments);
    EXPECT_EQ(options.Mode, TOptions::TMode::Input);
    EXPECT_EQ(options.Input, "-");
    EXPECT_TRUE(options.Header);
    EXPECT_EQ(options.FirstNameColumn, "Meno");
    EXPECT_EQ(options.SurnameColumn, "Priezvisko");
    EXPECT_EQ(options.From, TInputFormat::Tsv);
    EXPECT_EQ(options.Format, TFormat::Jsonl);
    EXPECT_TRUE(options.KeepGoing);
}

TEST(OptionsTest, NamesAfterTheEndOfOptionsMayStartWithAHyphen)
{
    // --format before the "--" is still an option and takes csv as its value, which leaves exactly
    // two names. Both would be taken for options without the "--".
    const std::vector<std::string> arguments{"--format", "csv", "--", "-Jan", "--Novak"};
    const TOptions options = ParseOptions(arguments);
    EXPECT_EQ(options.Mode, TOptions::TMode::OneName);
    EXPECT_EQ(options.FirstName, "-Jan");
    EXPECT_EQ(options.Surname, "--Novak");
}

TEST(OptionsTest, HelpAndVersionWinOverEverythingAfterThem)
{
    // --bogus would be refused on its own, so this passes just if parsing stops at --help.
    EXPECT_EQ(ParseOptions(std::vector<std::string>{"--help", "--bogus"}).Mode,
              TOptions::TMode::Help);
    EXPECT_EQ(ParseOptions(std::vector<std::string>{"-V"}).Mode, TOptions::TMode::Version);
}

} // namespace
