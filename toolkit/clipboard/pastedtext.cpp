// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "pastedtext.h"

#include <QStringDecoder>

#include <algorithm>
#include <cctype>

QStringView LeadingPart(QStringView text, qsizetype space)
{
    if (text.size() <= space)
        return text;
    qsizetype kept = std::max<qsizetype>(space, 0);
    if (kept > 0 && text.at(kept - 1).isHighSurrogate() && text.at(kept).isLowSurrogate())
        --kept;
    return text.first(kept);
}

std::uint32_t Utf8BytesFor(qsizetype space)
{
    // A UTF-16 unit takes at most three bytes of UTF-8.
    return static_cast<std::uint32_t>(std::clamp<qsizetype>(space, 0, 1 << 28) * 3 + 4);
}

QString StartOfUtf8(const QByteArray& bytes, std::uint32_t wanted, qsizetype space)
{
    // Cut short, the text may end inside a character, which is not needed: a
    // decoder that keeps its state holds such an end back, and decodes
    // everything before it as the whole text is decoded.
    const bool cutShort = static_cast<std::uint32_t>(bytes.size()) >= wanted;
    QStringDecoder decoder(QStringConverter::Utf8);
    const QString text = cutShort ? decoder.decode(bytes) : QString::fromUtf8(bytes);
    return LeadingPart(text, space).toString();
}

QString StartOfUtf16(const char16_t* units, qsizetype count, qsizetype space)
{
    const qsizetype limit = std::min(count, std::max<qsizetype>(space, 0) + 1);
    const qsizetype length = std::find(units, units + limit, u'\0') - units;
    return LeadingPart(QStringView(units, length), space).toString();
}

namespace
{

bool sameLetters(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::optional<int> Utf8TextRank(std::string_view mimeType)
{
    if (mimeType == "UTF8_STRING")
        return 1;
    // A MIME type's names are case-insensitive, its parameters are apart by
    // semicolons with optional blanks, and a value may be quoted.
    const std::size_t semicolon = mimeType.find(';');
    if (!sameLetters(trimmed(mimeType.substr(0, semicolon)), "text/plain"))
        return std::nullopt;
    if (semicolon == std::string_view::npos)
        return 2;
    std::optional<int> rank = 2;
    std::string_view parameters = mimeType.substr(semicolon + 1);
    for (;;) {
        const std::size_t next = parameters.find(';');
        const std::string_view parameter = parameters.substr(0, next);
        const std::size_t equals = parameter.find('=');
        if (equals != std::string_view::npos &&
            sameLetters(trimmed(parameter.substr(0, equals)), "charset")) {
            std::string_view value = trimmed(parameter.substr(equals + 1));
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            // Text in any other charset is not read.
            rank = sameLetters(value, "utf-8") || sameLetters(value, "utf8") ? std::optional<int>(0)
                                                                             : std::nullopt;
        }
        if (next == std::string_view::npos)
            return rank;
        parameters.remove_prefix(next + 1);
    }
}
