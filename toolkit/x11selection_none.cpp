/*
 * Answers every query with an empty optional, ignoring both arguments.
 */
#include "x11selection.h"

std::optional<QString> X11SelectionStart(QClipboard::Mode, qsizetype)
{
    return std::nullopt;
}
