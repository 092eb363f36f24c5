// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <string_view>

// What becomes of the text another program hands over, whatever window
// system carried it: only the start that fits into the space left in a
// field, counted in UTF-16 units and cut at whole characters.

// The start of `text` that fits into `space` UTF-16 units, without the high
// half of a surrogate pair whose low half would not fit: the one cut at whole
// characters that the fields' typing limit, drops and input methods share.
[[nodiscard]] QStringView LeadingPart(QStringView text, qsizetype space);

// How many bytes of UTF-8 hold `space` UTF-16 units and the character after
// them, which decides whether a surrogate pair at the end is cut.
[[nodiscard]] std::uint32_t Utf8BytesFor(qsizetype space);

// The start of the UTF-8 text `bytes` that fits into `space` UTF-16 units;
// `bytes` was cut after `wanted` bytes (Utf8BytesFor) when it holds as many,
// and its last character may then be incomplete.
[[nodiscard]] QString StartOfUtf8(const QByteArray& bytes, std::uint32_t wanted, qsizetype space);

// The start of the UTF-16 text in a block of `count` units that fits into
// `space`: the text ends at its first NUL, or with the block. Only the units
// that fit are copied, and the one after them.
[[nodiscard]] QString StartOfUtf16(const char16_t* units, qsizetype count, qsizetype space);

// How a MIME type offered for a selection names UTF-8 text, best first
// (0 for text/plain with a UTF-8 charset, in any spelling; 1 for X11's
// UTF8_STRING; 2 for text/plain without a charset, which is UTF-8 between
// Wayland programs); none for any other type.
[[nodiscard]] std::optional<int> Utf8TextRank(std::string_view mimeType);
