// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Where the bytes of a file come from: a file, standard input, a test's string.
class TByteSource
{
public:
    virtual ~TByteSource() = default;
    // Fills up to `size` bytes and gives how many; 0 only at the end. Throws
    // TReadError when the source cannot be read.
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

struct TReadError {
    std::string Reason;
};

enum class TTextEncoding { Utf8, Utf16LittleEndian, Utf16BigEndian };

// Turns a file's bytes into UTF-8 as spreadsheets save text: a UTF-8 byte
// order mark is dropped, a UTF-16 one (either byte order) makes the rest
// UTF-16, and anything without a mark is taken as UTF-8. UTF-16 that cannot
// be UTF-8 (an unpaired surrogate, half a unit at the end) comes out as bytes
// that are never valid UTF-8, so that the one check of the fields finds it.
class TTextDecoder
{
public:
    explicit TTextDecoder(TByteSource& source);

    // Fills up to `size` bytes of UTF-8 (at least 4 asked) and gives how many;
    // 0 only at the end.
    std::size_t Read(char* buffer, std::size_t size);
    [[nodiscard]] TTextEncoding Encoding() const { return encoding; }

private:
    void Start();
    std::size_t Fill();
    std::size_t ReadUtf16(char* buffer, std::size_t size);

    TByteSource& source;
    TTextEncoding encoding = TTextEncoding::Utf8;
    bool started = false;
    std::unique_ptr<char[]> raw;
    std::size_t rawCapacity = 0;
    std::size_t rawSize = 0;
    std::size_t rawStart = 0;
    bool rawEnded = false;
};

// Appends the code points of `utf8` to `out` and gives nothing when every
// byte is well-formed UTF-8 (no overlong forms, no surrogates, nothing past
// U+10FFFF); otherwise gives the offset of the first bad byte.
std::optional<std::size_t> DecodeUtf8(std::string_view utf8, std::u32string& out);

// The text with each ill-formed sequence replaced by U+FFFD, as a
// replacement for columns that must still be written.
[[nodiscard]] std::string SanitizeUtf8(std::string_view bytes);
