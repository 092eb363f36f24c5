// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
// The palette taken for the desktop's light or dark choice: Qt's own wherever
// it already has the look asked for.
#include "desktoplook.h"

#include <QTest>

// Feeds PaletteFor pairs of a desktop scheme and the palette Qt already has, and checks what comes
// back. Each row names its result as a string, which the test turns into an empty optional, the
// dark palette or the standard light one.
Q_DECLARE_METATYPE(ColourScheme)

class TestDesktopLook : public QObject
{
    Q_OBJECT

private slots:
    void paletteForTheDesktopsChoice_data();
    void paletteForTheDesktopsChoice();
};

namespace
{

const QPalette light(QColor(239, 239, 239));
// One step lighter in each channel than light (240 against 239), so the two light palettes never
// compare equal and a mix-up between them shows.
const QPalette standardLight(QColor(240, 240, 240));
QPalette kdeDark()
{
    QPalette dark(QColor(32, 35, 38));
    dark.setColor(QPalette::WindowText, QColor(252, 252, 252));
    return dark;
}

} // namespace

void TestDesktopLook::paletteForTheDesktopsChoice_data()
{
    QTest::addColumn<ColourScheme>("scheme");
    QTest::addColumn<QPalette>("qt");
    QTest::addColumn<QString>("taken");
    QTest::newRow("no choice, light Qt") << ColourScheme::NoPreference << light << "Qt's";
    QTest::newRow("no choice, dark Qt") << ColourScheme::NoPreference << kdeDark() << "Qt's";
    QTest::newRow("light, light Qt") << ColourScheme::Light << light << "Qt's";
    QTest::newRow("dark, dark Qt (KDE's colours)") << ColourScheme::Dark << kdeDark() << "Qt's";
    QTest::newRow("dark, light Qt (GNOME, Windows)") << ColourScheme::Dark << light << "dark";
    QTest::newRow("light, dark Qt (KDE switched to light)")
        << ColourScheme::Light << kdeDark() << "standard light";
}

void TestDesktopLook::paletteForTheDesktopsChoice()
{
    QFETCH(ColourScheme, scheme);
    QFETCH(QPalette, qt);
    QFETCH(QString, taken);
    // The rows rest on IsDark telling these palettes apart, so that is settled before PaletteFor
    // is asked.
    QVERIFY(IsDark(kdeDark()) && !IsDark(light) && IsDark(DarkPalette()));
    const std::optional<QPalette> palette = PaletteFor(scheme, qt, standardLight);
    // An empty optional means that Qt's palette stays in use.
    if (taken == QLatin1String("Qt's"))
        QVERIFY(!palette);
    else
        QCOMPARE(*palette, taken == QLatin1String("dark") ? DarkPalette() : standardLight);
}

QTEST_MAIN(TestDesktopLook)
#include "tst_desktoplook.moc"
