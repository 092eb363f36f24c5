// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "xcb/xcbwindowsystem.h"

#include <QTest>

// The frame learnt from a window manager's frame window, for window managers
// that do not publish _NET_FRAME_EXTENTS.
class TestWindowFrame : public QObject
{
    Q_OBJECT

private slots:
    void frameOfFrameWindow_data();
    void frameOfFrameWindow();
};

// Each row gives the frame window, the client inside it and the margins expected between them. An
// equal offset on both axes from the asked corner is taken as shadow and subtracted from every
// side, provided it is narrower than the sides.
void TestWindowFrame::frameOfFrameWindow_data()
{
    QTest::addColumn<QRect>("frameWindow");
    QTest::addColumn<QRect>("client");
    QTest::addColumn<QMargins>("frame");

    // The window asks for its outer corner at (195, 109).
    QTest::newRow("frame window without a shadow, where asked")
        << QRect(195, 109, 461, 495) << QRect(201, 136, 449, 462) << QMargins(6, 27, 6, 6);
    // The corner lies 195 - 163 = 32 and 109 - 77 = 32 outside the asked one; the sides 38, 59,
    // 38, 38 less 32 give 6, 27, 6, 6.
    QTest::newRow("weston: a 32-pixel shadow around a 6/27/6/6 frame")
        << QRect(163, 77, 525, 559) << QRect(201, 136, 449, 462) << QMargins(6, 27, 6, 6);
    QTest::newRow("weston before it has placed the frame: all of it counts")
        << QRect(0, 0, 525, 559) << QRect(38, 59, 449, 462) << QMargins(38, 59, 38, 38);
    QTest::newRow("placed by the window manager's choice: all of it counts")
        << QRect(10, 20, 461, 495) << QRect(16, 47, 449, 462) << QMargins(6, 27, 6, 6);
    // Here the offsets are 32 and 30, so nothing is subtracted.
    QTest::newRow("uneven offset from the asked corner is no shadow")
        << QRect(163, 79, 525, 559) << QRect(201, 138, 449, 462) << QMargins(38, 59, 38, 38);
    // The offset is 6 on both axes, but taking it off would leave three sides with 0.
    QTest::newRow("an offset as wide as a side is no shadow")
        << QRect(189, 103, 461, 495) << QRect(195, 130, 449, 462) << QMargins(6, 27, 6, 6);
}

void TestWindowFrame::frameOfFrameWindow()
{
    QFETCH(QRect, frameWindow);
    QFETCH(QRect, client);
    QFETCH(QMargins, frame);
    QCOMPARE(FrameOfFrameWindow(frameWindow, client, QPoint(195, 109)), frame);
}

QTEST_APPLESS_MAIN(TestWindowFrame)
#include "tst_windowframe.moc"
