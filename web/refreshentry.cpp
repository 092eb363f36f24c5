// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "refreshentry.h"

#include "lettertable.h"
#include "refresh.h"

#include <string>

namespace
{

std::u32string text;
std::string writes;

} // namespace

void sarvelo_form_create()
{
    BuildLetterTable();
}

char32_t* sarvelo_text(std::size_t length)
{
    text.resize(length);
    return text.data();
}

std::size_t sarvelo_refresh(int side, std::size_t length)
{
    writes.clear();
    if ((side != 0 && side != 1) || length > text.size())
        return 0;
    const auto refresh = RefreshAfterEdit(side == 0 ? TNameSide::FirstName : TNameSide::Surname,
                                          std::u32string_view(text.data(), length));
    if (!refresh)
        return 0;
    for (const TFieldText& write : *refresh) {
        writes += DisplayFieldName(write.Field);
        writes += '\t';
        writes += write.Text;
        writes += '\n';
    }
    return writes.size();
}

const char* sarvelo_writes()
{
    return writes.c_str();
}
