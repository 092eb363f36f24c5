// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include <QWidget>

// A rectangle filling the control: a solid outline one pixel wide in the
// text's colour (black in a light palette) around a white interior. Too thin
// a shape is all outline.
class TShape : public QWidget
{
    Q_OBJECT

public:
    explicit TShape(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
