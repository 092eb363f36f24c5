// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "windowsystemkind.h"

#include <QTest>

// Which window system's frames, clipboard reader and teardown watch serve
// each of Qt's platforms.
class TestWindowSystemKind : public QObject
{
    Q_OBJECT

private slots:
    void everyNameOfAPlatformHasItsWindowSystem_data();
    void everyNameOfAPlatformHasItsWindowSystem();
};

// One row for each platform name. The Wayland names with a suffix must give the same kind as plain
// "wayland", so a test for equality with that one word would fail two rows.
void TestWindowSystemKind::everyNameOfAPlatformHasItsWindowSystem_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<WindowSystemKind>("kind");
    QTest::newRow("xcb") << "xcb" << WindowSystemKind::X11;
    QTest::newRow("wayland") << "wayland" << WindowSystemKind::Wayland;
    QTest::newRow("wayland-egl") << "wayland-egl" << WindowSystemKind::Wayland;
    QTest::newRow("wayland-brcm") << "wayland-brcm" << WindowSystemKind::Wayland;
    QTest::newRow("windows") << "windows" << WindowSystemKind::Windows;
    // Names that belong to none of the three window systems must give Other, not an error or a
    // neighbouring kind.
    QTest::newRow("offscreen") << "offscreen" << WindowSystemKind::Other;
    QTest::newRow("minimal") << "minimal" << WindowSystemKind::Other;
    QTest::newRow("eglfs") << "eglfs" << WindowSystemKind::Other;
}

void TestWindowSystemKind::everyNameOfAPlatformHasItsWindowSystem()
{
    QFETCH(QString, platform);
    QFETCH(WindowSystemKind, kind);
    QCOMPARE(WindowSystemKindOf(platform), kind);
}

// No application object is made: the kind must follow from the name passed in, not from the
// platform the test runs on.
QTEST_APPLESS_MAIN(TestWindowSystemKind)
#include "tst_windowsystemkind.moc"
