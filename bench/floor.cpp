// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
// The floor for the window benchmarks: the same window and 21 controls built
// straight on Qt Widgets, with no toolkit layer and no numerology.
#include "tdefaults.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

int main(int argc, char* argv[])
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor"));
    // The program's face: the first stand-in for its design font here.
    QFont font(QString::fromUtf8(FontStandIns.front().standIn));
    font.setPixelSize(11);
    window.setFont(font);

    const auto label = [&](const char* text, int x, int y) {
        auto* caption = new QLabel(QString::fromUtf8(text), &window);
        caption->setAutoFillBackground(true);
        caption->move(x, y);
        caption->adjustSize();
    };
    const auto line = [&](int x, int y, int w, int h) {
        auto* bar = new QFrame(&window);
        bar->setGeometry(x, y, w, h);
        bar->setAutoFillBackground(true);
        bar->setPalette(QPalette(Qt::black));
    };
    label("Kelu:", 76, 137);
    label("Priezvisko:", 244, 137);
    line(219, 59, 2, 326);
    line(53, 194, 333, 2);
    const int edits[][4] = {
        {76, 153, 121, 21}, {244, 153, 121, 21}, {76, 217, 121, 21}, {244, 217, 121, 21},
        {104, 256, 57, 21}, {276, 256, 49, 21},  {208, 392, 25, 21}, {208, 32, 25, 21},
        {24, 184, 25, 21},  {392, 184, 25, 21},  {112, 88, 41, 21},  {280, 88, 41, 21},
        {200, 312, 41, 21}, {200, 336, 41, 21},  {104, 352, 33, 21}, {288, 352, 33, 21},
        {200, 360, 41, 21},
    };
    for (const auto& e : edits)
        (new QLineEdit(&window))->setGeometry(e[0], e[1], e[2], e[3]);

    // The main window's stored place and size, from ui/unit1.ui through CMake.
    window.move(FORM_LEFT, FORM_TOP);
    window.resize(FORM_WIDTH, FORM_HEIGHT);
    window.show();
    return QApplication::exec();
}
