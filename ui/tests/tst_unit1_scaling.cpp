// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
// The main window on a screen of another density. Run twice by CTest:
// with QT_FONT_DPI=120, where the form scales its controls by the font's text
// height while the window keeps its outer size; and with QT_SCALE_FACTOR=1.25,
// where Qt scales the whole window and the form must not scale it again.
#include "form1fixture.h"
#include "testmain.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>

class TestUnit1Scaling : public Form1TestCase
{
    Q_OBJECT

private slots:
    void controlsGrowWithTheFontOnADenserScreen();
    void qtScaleFactorScalesTheWindowOnlyOnce();
};

void TestUnit1Scaling::controlsGrowWithTheFontOnADenserScreen()
{
    if (qEnvironmentVariable("QT_FONT_DPI") != QLatin1String("120"))
        QSKIP("needs QT_FONT_DPI=120");
    QCOMPARE(f->form->screen()->devicePixelRatio(), 1.0);

    // 8 points at 120 dpi are 13 pixels; every control grows by the ratio of
    // that font's text height to the design's 13.
    QCOMPARE(f->form->font().pixelSize(), 13);
    const int textHeight = QFontMetrics(f->form->font()).height();
    QVERIFY(textHeight > 13);
    const auto scaled = [&](int length) {
        return static_cast<int>(std::floor(length * textHeight / 13.0 + 0.5));
    };
    const int editHeight = textHeight + 8;
    QCOMPARE(f->Edit("Edit1")->geometry(), QRect(scaled(76), scaled(153), scaled(121), editHeight));
    QCOMPARE(f->Edit("Edit10")->geometry(),
             QRect(scaled(392), scaled(184), scaled(25), editHeight));
    QCOMPARE(f->form->findChild<QWidget*>(QStringLiteral("Shape1"))->geometry(),
             QRect(scaled(219), scaled(59), scaled(2), scaled(326)));

    // The window keeps its outer size, so the grown controls need scroll bars.
    QCOMPARE(f->form->frameGeometry(), QRect(195, 109, 449, 462));
    auto* scrollArea = f->form->findChild<QScrollArea*>();
    QTRY_VERIFY(scrollArea->horizontalScrollBar()->isVisible());
    QVERIFY(scrollArea->verticalScrollBar()->isVisible());
}

void TestUnit1Scaling::qtScaleFactorScalesTheWindowOnlyOnce()
{
    if (qEnvironmentVariable("QT_SCALE_FACTOR") != QLatin1String("1.25"))
        QSKIP("needs QT_SCALE_FACTOR=1.25");
    QCOMPARE(f->form->devicePixelRatio(), 1.25);
    QCOMPARE(f->form->font().pixelSize(), 11);
    QCOMPARE(f->Edit("Edit1")->geometry(), QRect(76, 153, 121, 21));
    QCOMPARE(f->form->frameGeometry(), QRect(195, 109, 449, 462));
    QCOMPARE(f->form->grab().devicePixelRatio(), 1.25);
}

SARVELO_TEST_MAIN(TestUnit1Scaling)
#include "tst_unit1_scaling.moc"
