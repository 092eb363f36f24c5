// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
// The main window on a screen of another density: on a denser screen (CTest
// runs it with QT_FONT_DPI=120, and on Windows at 120 and 144 dpi) the form
// scales its controls by the font's text height while the window keeps its
// outer size; with QT_SCALE_FACTOR=1.25 Qt scales the whole window and the
// form must not scale it again.
#include "form1fixture.h"
#include "outerframe.h"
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
    const int pixelsPerInch = qRound(f->form->screen()->logicalDotsPerInch());
    if (pixelsPerInch <= 96)
        QSKIP("needs a screen denser than 96 dpi");
    // Qt itself scales nothing.
    QCOMPARE(f->form->screen()->devicePixelRatio(), 1.0);

    // 8 points are 13 pixels at 120 dpi and 16 at 144; every control grows by
    // the ratio of that font's text height to the design's 13.
    QCOMPARE(f->form->font().pixelSize(), qRound(8 * pixelsPerInch / 72.0));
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
    QCOMPARE(ReportedOuterFrame(*f->form), QRect(195, 109, 449, 462));
    auto* scrollArea = f->form->findChild<QScrollArea*>();
    QVERIFY(scrollArea);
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
