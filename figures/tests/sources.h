// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include "output.h"
#include "textdecoding.h"

#include <algorithm>
#include <cstring>
#include <string>

// Bytes handed out at most `step` at a time, so that every boundary between
// two reads falls somewhere inside a character, a quote or a line break.
class TStringSource : public TByteSource
{
public:
    explicit TStringSource(std::string bytes, std::size_t step = 1 << 20)
        : bytes(std::move(bytes)), step(step)
    {
    }
    std::size_t Read(char* buffer, std::size_t size) override
    {
        const std::size_t count = std::min({size, step, bytes.size() - at});
        std::memcpy(buffer, bytes.data() + at, count);
        at += count;
        return count;
    }

private:
    std::string bytes;
    std::size_t step;
    std::size_t at = 0;
};

class TStringSink : public TOutputSink
{
public:
    void Write(std::string_view utf8) override { text.append(utf8); }
    std::string text;
};
