// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "testmain.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

// Starts a helper process whose teardown hangs and checks that it still ends by itself, with exit
// code 7 and no sooner than 200 ms after the start.
class TestTeardownWatchdog : public QObject
{
    Q_OBJECT

private slots:
    void aHungEndStillEndsWithTheLoopsCode();
};

void TestTeardownWatchdog::aHungEndStillEndsWithTheLoopsCode()
{
    QProcess hung;
    QElapsedTimer clock;
    clock.start();
    hung.start(QStringLiteral(SARVELO_HUNG_TEARDOWN), {});
    QVERIFY2(hung.waitForStarted(), "the hung teardown's process never started");
    QVERIFY2(hung.waitForFinished(10000), "the hung teardown never ended");
    QCOMPARE(hung.exitStatus(), QProcess::NormalExit);
    QCOMPARE(hung.exitCode(), 7);
    // The clock was started before the process, so its start-up time counts towards the 200 ms.
    QVERIFY(clock.elapsed() >= 200);
}

SARVELO_TEST_MAIN(TestTeardownWatchdog)
#include "tst_teardownwatchdog.moc"
