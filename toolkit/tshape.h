// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include <QColor>
#include <QWidget>

// A rectangle filling the control: a solid outline one pixel wide in the pen
// colour around an interior in the brush colour. Too thin a shape is all
// outline.
class TShape : public QWidget
{
    Q_OBJECT

public:
    explicit TShape(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor penColor = Qt::black;
    QColor brushColor = Qt::white;
};
