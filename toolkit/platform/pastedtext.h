// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstdint>

// What the clipboard readers that ask another program for its text share.

// As long as Qt itself waits for a clipboard owner: the most a paste may
// hold the window, however slowly the owner sends.
inline constexpr std::chrono::seconds pasteDeadline{5};

// How many bytes of UTF-8 hold `room` UTF-16 units and the character after
// them, which decides whether a surrogate pair at the end is cut.
[[nodiscard]] std::uint32_t Utf8BytesFor(qsizetype room);

// The start of the UTF-8 text `bytes` that fits into `room` UTF-16 units;
// `bytes` was cut after `wanted` bytes (Utf8BytesFor) when it holds as many,
// and its last character may then be incomplete.
[[nodiscard]] QString StartOfUtf8(QByteArray bytes, std::uint32_t wanted, qsizetype room);
