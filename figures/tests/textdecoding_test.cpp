// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "sources.h"
#include "textdecoding.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{

// Feeds byte strings to the decoder and to the two UTF-8 functions and compares what comes out
// with tables of expected text, encodings and offsets. DecodeAll joins a string source and a
// decoder and reads until the decoder gives 0. The first suite repeats each case at several read
// sizes, so that a result cannot depend on where the source cuts the bytes. The second checks
// DecodeUtf8 and SanitizeUtf8 against each other on the same bytes.
std::string DecodeAll(const std::string& bytes, std::size_t step, TTextEncoding* encoding = nullptr)
{
    TStringSource source(bytes, step);
    TTextDecoder decoder(source);
    std::string out;
    // Seven bytes satisfy the decoder's minimum of four and are few enough that longer outputs
    // take several calls.
    char buffer[7];
    while (const std::size_t got = decoder.Read(buffer, sizeof buffer))
        out.append(buffer, got);
    // Asked only after reading: the mark is looked at in the first Read, and until then the
    // decoder reports Utf8.
    if (encoding)
        *encoding = decoder.Encoding();
    return out;
}

struct DecoderCase {
    const char* name;
    std::string bytes;
    std::string utf8;
    TTextEncoding encoding;
};

class TextDecoderTest : public ::testing::TestWithParam<DecoderCase>
{
};

TEST_P(TextDecoderTest, GivesUtf8WhateverTheReadsSizes)
{
    const DecoderCase& c = GetParam();
    // A step of 1 makes the decoder gather a mark over several reads; the last step hands over
    // each of these inputs whole.
    for (const std::size_t step : {1, 2, 3, 5, 1 << 20}) {
        TTextEncoding encoding{};
        EXPECT_EQ(DecodeAll(c.bytes, step, &encoding), c.utf8) << "reads of " << step;
        EXPECT_EQ(encoding, c.encoding);
    }
}

using namespace std::string_literals;

// The inputs with zero bytes carry the s suffix, because a plain literal would be converted as a C
// string and end at its first zero. In Utf16Little that would leave only the mark and the J.
INSTANTIATE_TEST_SUITE_P(
    Marks, TextDecoderTest,
    ::testing::Values(
        DecoderCase{"NoMark", "Jan,Nov\xC3\xA1k\n", "Jan,Nov\xC3\xA1k\n", TTextEncoding::Utf8},
        DecoderCase{"Utf8Mark", "\xEF\xBB\xBFJan", "Jan", TTextEncoding::Utf8},
        // Only the first mark is one; a second is text.
        DecoderCase{"Utf8MarkTwice", "\xEF\xBB\xBF\xEF\xBB\xBFJ", "\xEF\xBB\xBFJ",
                    TTextEncoding::Utf8},
        DecoderCase{"Empty", "", "", TTextEncoding::Utf8},
        DecoderCase{"MarkOnly", "\xEF\xBB\xBF", "", TTextEncoding::Utf8},
        DecoderCase{"ShortFile", "J", "J", TTextEncoding::Utf8},
        DecoderCase{"Utf16Little", "\xFF\xFEJ\0\xE1\0\n\0"s, "J\xC3\xA1\n",
                    TTextEncoding::Utf16LittleEndian},
        DecoderCase{"Utf16Big", "\xFE\xFF\0J\x01\x3E"s, "J\xC4\xBE", TTextEncoding::Utf16BigEndian},
        DecoderCase{"Utf16Pair", "\xFF\xFE\x35\xD8\x00\xDC"s, "\xF0\x9D\x90\x80",
                    TTextEncoding::Utf16LittleEndian},
        // What cannot be UTF-8 comes out as bytes that no check lets through.
        DecoderCase{"Utf16LoneHigh", "\xFF\xFE\x00\xD8J\0"s, "\xED\xA0\x80J",
                    TTextEncoding::Utf16LittleEndian},
        DecoderCase{"Utf16LoneLow", "\xFF\xFE\x00\xDC"s, "\xED\xB0\x80",
                    TTextEncoding::Utf16LittleEndian},
        DecoderCase{"Utf16HighAtEnd", "\xFF\xFEJ\0\x00\xD8"s, "J\xED\xA0\x80",
                    TTextEncoding::Utf16LittleEndian},
        DecoderCase{"Utf16HalfUnit", "\xFF\xFEJ\0K"s, "J\xFF", TTextEncoding::Utf16LittleEndian}),
    [](const auto& info) { return std::string(info.param.name); });

struct Utf8Case {
    const char* name;
    std::string bytes;
    // Offset of the first bad byte, or empty when the whole string is well formed.
    std::optional<std::size_t> bad;
};

class DecodeUtf8Test : public ::testing::TestWithParam<Utf8Case>
{
};

TEST_P(DecodeUtf8Test, FindsTheFirstBadByte)
{
    const Utf8Case& c = GetParam();
    std::u32string out;
    EXPECT_EQ(DecodeUtf8(c.bytes, out), c.bad);
    // Well-formed bytes must pass through unchanged; otherwise at least one U+FFFD must appear.
    if (!c.bad)
        EXPECT_EQ(SanitizeUtf8(c.bytes), c.bytes);
    else
        EXPECT_NE(SanitizeUtf8(c.bytes).find("\xEF\xBF\xBD"), std::string::npos);
}

// The offset is that of the byte where the ill-formed sequence starts, not of the byte that breaks
// it: x E0 80 AF gives 1, although 80 is what rules it out.
INSTANTIATE_TEST_SUITE_P(Bytes, DecodeUtf8Test,
                         ::testing::Values(Utf8Case{"Ascii", "Jan", std::nullopt},
                                           Utf8Case{"TwoBytes", "Nov\xC3\xA1k", std::nullopt},
                                           Utf8Case{"FourBytes", "\xF0\x9F\x98\x80", std::nullopt},
                                           Utf8Case{"Nul", "a\0b"s, std::nullopt},
                                           Utf8Case{"Latin1", "Nov\xE1k", 3},
                                           Utf8Case{"StrayContinuation", "ab\x80", 2},
                                           Utf8Case{"Overlong", "\xC0\xAF", 0},
                                           Utf8Case{"OverlongThree", "x\xE0\x80\xAF", 1},
                                           Utf8Case{"Surrogate", "\xED\xA0\x80", 0},
                                           Utf8Case{"PastUnicode", "\xF4\x90\x80\x80", 0},
                                           Utf8Case{"CutShort", "J\xC3", 1},
                                           Utf8Case{"CutShortFour", "\xF0\x9F\x98", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DecodeUtf8Test, GivesCodePoints)
{
    std::u32string out;
    // The literal is split because a hex escape takes every hex digit after it, so the a would
    // become part of \x8C.
    ASSERT_FALSE(DecodeUtf8("L\xCC\x8C"
                            "a\xF0\x9D\x90\x80",
                            out));
    // The combining mark stays a code point of its own; nothing is composed, so four code points
    // come out.
    EXPECT_EQ(out, std::u32string(U"L\u030Ca\U0001D400"));
}

} // namespace
