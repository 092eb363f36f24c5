// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "tshape.h"

#include "tform.h"

#include <QPainter>

TShape::TShape(QWidget* parent) : QWidget(TForm::ControlParent(parent)) {}

void TShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The outline takes the text's colour, black on the light face and light
    // on a dark one, so that the lines stand out in every palette.
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    painter.setBrush(Qt::white);
    // A one-pixel pen draws on the rectangle's edge pixels; shrinking it by
    // one keeps the outline inside the control.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
