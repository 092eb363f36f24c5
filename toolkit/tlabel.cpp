// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "tlabel.h"

#include "tform.h"

TLabel::TLabel(QWidget* parent) : QLabel(TForm::ControlParent(parent))
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

void TLabel::AutoSize()
{
    // The caption's advance and the font's text height.
    const QFontMetrics metrics = fontMetrics();
    resize(metrics.horizontalAdvance(text()), metrics.height());
}
