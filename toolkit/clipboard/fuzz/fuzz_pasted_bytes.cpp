// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
// libFuzzer target: the bytes another program hands over as its clipboard
// text, whatever they hold (invalid UTF-8, NUL bytes, line breaks, lone
// surrogates in Windows' UTF-16), go through the readers' shared handling,
// cut where a reader cuts them, and must give what the whole text read at
// once gives, within the space left in the field, never half a surrogate
// pair; and a MIME type made of them is ranked without fault.
//
// Input: two bytes of the space left (little-endian, modulo 40 000), then the
// text's bytes.
#include "pastedtext.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace
{

[[noreturn]] void fail(const char* what, qsizetype space)
{
    std::fprintf(stderr, "FAILED: %s (space %lld)\n", what, static_cast<long long>(space));
    std::abort();
}

void checkFits(const QString& start, const QString& whole, qsizetype space, const char* reader)
{
    if (start.size() > space)
        fail(reader, space);
    if (!whole.startsWith(start))
        fail(reader, space);
    // Cut at whole characters, and no shorter than that allows.
    const qsizetype fits = std::min(whole.size(), space);
    const bool pairCut = fits > 0 && fits < whole.size() && whole.at(fits - 1).isHighSurrogate() &&
                         whole.at(fits).isLowSurrogate();
    if (start.size() != fits - (pairCut ? 1 : 0))
        fail(reader, space);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const qsizetype space = (data[0] | (data[1] << 8)) % 40000;
    const char* bytes = reinterpret_cast<const char*>(data + 2);
    const auto count = static_cast<qsizetype>(size - 2);

    // UTF-8, as X11 and Wayland owners write it, read only as far as wanted.
    const QByteArray text(bytes, count);
    const QString whole = QString::fromUtf8(text);
    const std::uint32_t wanted = Utf8BytesFor(space);
    const QString start = StartOfUtf8(text.left(wanted), wanted, space);
    checkFits(start, whole, space, "UTF-8 start");

    // UTF-16, as Windows hands over a clipboard block, ending at its first NUL.
    std::vector<char16_t> units(static_cast<std::size_t>(count / 2));
    for (std::size_t n = 0; n < units.size(); ++n)
        units[n] = static_cast<char16_t>(data[2 + 2 * n] | (data[3 + 2 * n] << 8));
    std::size_t length = 0;
    while (length < units.size() && units[length] != u'\0')
        ++length;
    const QString wholeUnits(reinterpret_cast<const QChar*>(units.data()),
                             static_cast<qsizetype>(length));
    checkFits(StartOfUtf16(units.data(), static_cast<qsizetype>(units.size()), space), wholeUnits,
              space, "UTF-16 start");

    // The same bytes as a MIME type offered for them.
    const std::optional<int> rank = Utf8TextRank(std::string_view(bytes, size - 2));
    if (rank && (*rank < 0 || *rank > 2))
        fail("MIME type's rank", space);
    return 0;
}
