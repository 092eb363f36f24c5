// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
// What the main window looks like at the design density: every control at its
// place, the cross drawn as solid bars that stand out in every palette, the
// desktop's dark choice followed, scrolling when it is too small, and the
// icon as drawn.
#include "desktoplook.h"
#include "form1fixture.h"
#include "outerframe.h"
#include "tapplication.h"
#include "tdefaults.h"
#include "testmain.h"

#include "MAINICON.h"
namespace drawn
{
#include "MAINICON.xpm"
}

#include <QFontInfo>
#include <QImage>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>

#include <algorithm>
#include <cmath>

// Holds the form in f against figures written out here: the geometry tests read widget rectangles,
// while the drawing tests grab the form into an image and read single pixels. The pixel positions
// follow from the rectangles in controlsStandAtTheirStoredPlaces_data, so a control moved there
// moves the pixels to probe as well. Palette and colour scheme belong to the application, not to
// the form, so the tests that change them also put them back. The scrolling tests shrink the form
// below the 417 by 413 pixels that its controls reach to.
class TestUnit1Look : public Form1TestCase
{
    Q_OBJECT

private slots:
    void controlsStandAtTheirStoredPlaces_data();
    void controlsStandAtTheirStoredPlaces();
    void labelsAreSizedToTheirCaptions();
    void windowFrameTakesItsStoredPlace();
    void crossIsTwoSolidBarsBehindTheFields_data();
    void crossIsTwoSolidBarsBehindTheFields();
    void linesStandOutInEveryPalette_data();
    void linesStandOutInEveryPalette();
    void darkDesktopDarkensTheWindowAndLightBringsBackItsLook();
    void windowFollowsWindowsAppsMode();
    void smallWindowScrollsAndFocusBringsFieldsIntoView();
    void firstScrollingKeepsTheFieldsFocusAndSelection();
    void maximisingLeavesEveryControlInPlace();
    void windowShowsTheIconAsDrawn();

private:
    [[nodiscard]] QImage grabAfterPaletteChange() const;
    // Made only once the window is smaller than its controls.
    [[nodiscard]] QScrollArea* scrollArea() const { return f->form->findChild<QScrollArea*>(); }
    // Both bars must show, so this is not the opposite of showsScrollBars(): with a single bar
    // visible this is false and that is true. The null check comes first because a form that was
    // never too small has no scroll area.
    [[nodiscard]] bool scrolls() const
    {
        return scrollArea() && scrollArea()->horizontalScrollBar()->isVisible() &&
               scrollArea()->verticalScrollBar()->isVisible();
    }
    // Searches the whole form instead of going through scrollArea(), so it also answers for a form
    // that has none: the list is then empty and the result false.
    [[nodiscard]] bool showsScrollBars() const
    {
        const auto bars = f->form->findChildren<QScrollBar*>();
        return std::any_of(bars.begin(), bars.end(),
                           [](QScrollBar* bar) { return bar->isVisible(); });
    }
};

void TestUnit1Look::controlsStandAtTheirStoredPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    const struct {
        const char* name;
        int left, top, width, height;
    } controls[] = {
        {"Shape1", 219, 59, 2, 326},  {"Shape2", 53, 194, 333, 2},  {"Edit1", 76, 153, 121, 21},
        {"Edit2", 244, 153, 121, 21}, {"Edit3", 76, 217, 121, 21},  {"Edit4", 244, 217, 121, 21},
        {"Edit5", 104, 256, 57, 21},  {"Edit6", 276, 256, 49, 21},  {"Edit7", 208, 392, 25, 21},
        {"Edit8", 208, 32, 25, 21},   {"Edit9", 24, 184, 25, 21},   {"Edit10", 392, 184, 25, 21},
        {"Edit11", 112, 88, 41, 21},  {"Edit12", 280, 88, 41, 21},  {"Edit13", 200, 312, 41, 21},
        {"Edit14", 200, 336, 41, 21}, {"Edit16", 104, 352, 33, 21}, {"Edit17", 288, 352, 33, 21},
        {"Edit18", 200, 360, 41, 21},
    };
    for (const auto& c : controls)
        QTest::newRow(c.name) << QString::fromLatin1(c.name)
                              << QRect(c.left, c.top, c.width, c.height);
}

void TestUnit1Look::controlsStandAtTheirStoredPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    // Controls are found by object name. Their geometry is relative to their parent, so the parent
    // is checked too; otherwise the right figures inside another container would pass.
    auto* control = f->form->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget(), f->form->ClientSurface());
    QCOMPARE(control->geometry(), geometry);
}

void TestUnit1Look::labelsAreSizedToTheirCaptions()
{
    const QFontMetrics metrics(f->form->font());
    // The label height of 13 expected below is this text height, so a font of another height fails
    // here first.
    QCOMPARE(metrics.height(), 13);
    // The design font, or the face that stands in for it here: on Windows the
    // outline faces that Windows draws for it (the offscreen platform there
    // has only Wine's own "MS Sans Serif").
    QStringList faces;
    for (const auto& [family, standIn] : FontStandIns)
        faces.append(QString::fromUtf8(standIn));
#ifdef Q_OS_WIN
    faces.append(QStringLiteral("MS Sans Serif"));
#endif
    // The widths expected below are measured with the form's own font and would agree whatever
    // face it had. Only this check and the height above catch a wrong font.
    const QString face = QFontInfo(f->form->font()).family();
    QVERIFY2(faces.contains(face), qPrintable(face));
    for (const auto& [name, caption, left] :
         {std::tuple{"Label1", "Kelu:", 76}, std::tuple{"Label2", "Priezvisko:", 244}}) {
        auto* label = f->form->findChild<QWidget*>(QString::fromLatin1(name));
        QVERIFY(label);
        // The labels share their left edges with Edit1 and Edit2 and end at 137 + 13 = 150, three
        // pixels above those fields.
        QCOMPARE(label->geometry(),
                 QRect(left, 137, metrics.horizontalAdvance(QString::fromUtf8(caption)), 13));
        QVERIFY(label->autoFillBackground());
    }
}

void TestUnit1Look::windowFrameTakesItsStoredPlace()
{
    // The offscreen platform frames windows with a thin border of its own;
    // on Windows the frame is Windows' own.
    QCOMPARE(ReportedOuterFrame(*f->form), QRect(195, 109, 449, 462));
    // At its stored size the window has room for every control, so no bar may take space from
    // them.
    QVERIFY(!showsScrollBars());
}

void TestUnit1Look::crossIsTwoSolidBarsBehindTheFields_data()
{
    // The pixels sit on either side of each edge. Shape1, at 219 and 59 with size 2 by 326, covers
    // columns 219 to 220 and rows 59 to 384; Shape2 covers columns 53 to 385 and rows 194 to 195.
    // So 218, 221, 58 and 385 lie just outside the first, and 196 and 386 just outside the second.
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<bool>("black");
    QTest::newRow("vertical line, left column") << QPoint(219, 100) << true;
    QTest::newRow("vertical line, right column") << QPoint(220, 100) << true;
    QTest::newRow("left of the vertical line") << QPoint(218, 100) << false;
    QTest::newRow("right of the vertical line") << QPoint(221, 100) << false;
    QTest::newRow("top end") << QPoint(219, 59) << true;
    QTest::newRow("above the top end") << QPoint(219, 58) << false;
    QTest::newRow("horizontal line, top row") << QPoint(60, 194) << true;
    QTest::newRow("horizontal line, bottom row") << QPoint(385, 195) << true;
    QTest::newRow("below the horizontal line") << QPoint(60, 196) << false;
    QTest::newRow("past its right end") << QPoint(386, 194) << false;
    QTest::newRow("crossing") << QPoint(220, 195) << true;
    // Edit13 covers rows 312 to 332, Edit14 336 to 356 and Edit18 360 to 380. The bar therefore
    // shows through at rows 333 to 335 and 357 to 359, and again from 381 to its last row, 384.
    QTest::newRow("hidden behind Edit13") << QPoint(219, 322) << false;
    QTest::newRow("gap below Edit13") << QPoint(219, 334) << true;
    QTest::newRow("hidden behind Edit14") << QPoint(220, 346) << false;
    QTest::newRow("gap below Edit14") << QPoint(220, 358) << true;
    QTest::newRow("hidden behind Edit18") << QPoint(219, 370) << false;
    QTest::newRow("below Edit18, first row") << QPoint(219, 381) << true;
    QTest::newRow("below Edit18, last row") << QPoint(220, 384) << true;
    QTest::newRow("past the bottom end") << QPoint(219, 385) << false;
}

void TestUnit1Look::crossIsTwoSolidBarsBehindTheFields()
{
    QFETCH(QPoint, pixel);
    QFETCH(bool, black);
    const QImage image = f->form->grab().toImage();
    // The rows give positions in the form's own pixels; at another ratio they would point at other
    // places in the image.
    QCOMPARE(image.devicePixelRatio(), 1.0);
    // Rows with black false accept any other colour, be it the window's face or a field's.
    QCOMPARE(image.pixelColor(pixel) == QColor(Qt::black), black);
}

namespace
{

// WCAG's relative luminance of a colour, and the contrast ratio of two.
double luminance(const QColor& colour)
{
    // Undoes the sRGB curve for one channel between 0 and 1; the weights below apply to linear
    // light only.
    const auto linear = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so black gives 0 and white gives 1.
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double first = luminance(a);
    const double second = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter and the ratio
    // is at least 1. Black and white give 1.05 / 0.05 = 21, and the 0.05 keeps black from dividing
    // by zero.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// A palette of a window and its text, as high contrast themes and KDE's
// colour schemes give them.
QPalette windowAndText(const QColor& window, const QColor& text)
{
    // Roles not set here, such as Base, keep the application's colours. Setting a role without
    // naming a group covers the active, inactive and disabled groups alike.
    QPalette palette = QApplication::palette();
    for (const auto role : {QPalette::Window, QPalette::Button})
        palette.setColor(role, window);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, text);
    return palette;
}

} // namespace

QImage TestUnit1Look::grabAfterPaletteChange() const
{
    // A new application palette reaches the windows through posted events.
    QCoreApplication::processEvents();
    return f->form->grab().toImage();
}

void TestUnit1Look::linesStandOutInEveryPalette_data()
{
    QTest::addColumn<QPalette>("palette");
    // The table is built before its first row runs, so no row's setPalette can reach this palette
    // or the one windowAndText starts from.
    QTest::newRow("Qt's own, light") << QApplication::palette();
    QTest::newRow("the toolkit's dark") << DarkPalette();
    QTest::newRow("Windows' high contrast black") << windowAndText(Qt::black, Qt::white);
    QTest::newRow("Windows' high contrast white") << windowAndText(Qt::white, Qt::black);
    QTest::newRow("Windows' high contrast #1") << windowAndText(Qt::black, QColor(255, 255, 0));
    QTest::newRow("KDE's Breeze Dark") << windowAndText(QColor(32, 35, 38), QColor(252, 252, 252));
}

void TestUnit1Look::linesStandOutInEveryPalette()
{
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    const QImage image = grabAfterPaletteChange();
    // Put back before the checks, because a failing QCOMPARE returns at once and would leave the
    // row's palette to the tests that follow.
    QApplication::setPalette(QPalette());
    QCoreApplication::processEvents();
    // The vertical line beside the window's face just left of it.
    const QColor line = image.pixelColor(219, 100);
    const QColor face = image.pixelColor(218, 100);
    // Contrast alone would let any strong colour pass; the line must also take the palette's own
    // text colour. Yellow on black, for example, gives about (0.928 + 0.05) / 0.05, or 19.6 to 1.
    QCOMPARE(line, palette.color(QPalette::WindowText));
    QVERIFY2(contrast(line, face) >= 3.0, qPrintable(QStringLiteral("%1 on %2: %3:1")
                                                         .arg(line.name(), face.name())
                                                         .arg(contrast(line, face), 0, 'f', 2)));
}

void TestUnit1Look::darkDesktopDarkensTheWindowAndLightBringsBackItsLook()
{
    const QImage light = f->form->grab().toImage();
    // The grab above serves as the light reference, which only means something if the run did not
    // start dark.
    QVERIFY(!IsDark(QApplication::palette()));
    // Set up before the first change, so that a failing check, which leaves the function early,
    // still ends the dark scheme.
    const auto restore = qScopeGuard([] { FollowColourScheme(ColourScheme::NoPreference); });
    FollowColourScheme(ColourScheme::Dark);
    const QImage dark = grabAfterPaletteChange();
    // No control reaches (5, 5), so this is the bare window; (219, 100) lies on the vertical line.
    QCOMPARE(dark.pixelColor(5, 5), DarkPalette().color(QPalette::Window));
    QCOMPARE(dark.pixelColor(219, 100), DarkPalette().color(QPalette::WindowText));
    // A field's face, inside its edge.
    QCOMPARE(dark.pixelColor(100, 163), DarkPalette().color(QPalette::Base));
    // There are two ways back from dark, no preference and an explicit light, and each must
    // restore the whole image, not just the probed pixels.
    FollowColourScheme(ColourScheme::NoPreference);
    QCOMPARE(grabAfterPaletteChange(), light);
    // Dark again first, so that Light has something to undo.
    FollowColourScheme(ColourScheme::Dark);
    FollowColourScheme(ColourScheme::Light);
    QCOMPARE(grabAfterPaletteChange(), light);
}

void TestUnit1Look::windowFollowsWindowsAppsMode()
{
#ifdef Q_OS_WIN
    const QSettings personalize(
        QStringLiteral(
            R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize)"),
        QSettings::NativeFormat);
    // A missing value reads as 1 and counts as light; only a stored 0 means dark.
    const bool dark = personalize.value(QStringLiteral("AppsUseLightTheme"), 1).toInt() == 0;
    QCOMPARE(IsDark(QApplication::palette()), dark);
    const QImage image = f->form->grab().toImage();
    QCOMPARE(image.pixelColor(5, 5), QApplication::palette().color(QPalette::Window));
    QCOMPARE(image.pixelColor(219, 100), QApplication::palette().color(QPalette::WindowText));
#else
    QSKIP("Windows' apps mode is Windows' own");
#endif
}

void TestUnit1Look::smallWindowScrollsAndFocusBringsFieldsIntoView()
{
    // Edit10 ends at 392 + 25 = 417 across and Edit7 at 392 + 21 = 413 down, so 400 is too small
    // both ways and both bars are needed.
    f->form->resize(400, 400);
    QTRY_VERIFY(scrolls());

    // Edit7, at the bottom, is out of sight until Tab reaches it.
    TEdit* edit7 = f->Edit("Edit7");
    QWidget* viewport = scrollArea()->viewport();
    // The field counts as visible only when its whole rectangle, mapped into the viewport, lies
    // inside it.
    const auto visible = [&] {
        return viewport->rect().contains(
            QRect(edit7->mapTo(viewport, QPoint(0, 0)), edit7->size()));
    };
    QVERIFY(!visible());
    // The focus widget is asked for anew at each step, as Tab moves it. The count of six depends
    // on the form's tab order and on the field the focus starts in.
    for (int step = 0; step < 6; ++step)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Checked before visibility, so that a changed tab order is not mistaken for a failure to
    // scroll.
    QCOMPARE(QApplication::focusWidget(), edit7);
    QVERIFY(visible());

    // Exactly the extent of the controls: the smallest size at which both bars must go.
    f->form->resize(417, 413);
    QTRY_VERIFY(!showsScrollBars());
}

void TestUnit1Look::firstScrollingKeepsTheFieldsFocusAndSelection()
{
    QVERIFY(f->Ready());
    TEdit* edit1 = f->Edit("Edit1");
    QTest::keyClicks(edit1, QStringLiteral("Janko"));
    // Three characters from position 1 of "Janko" are "ank", which leaves the cursor at 4.
    edit1->setSelection(1, 3);
    // Makes sure that the resize below is the one that first creates the scroll area.
    QVERIFY(!scrollArea());

    // Moving the controls into the scroll area the window now needs.
    f->form->resize(400, 400);
    QTRY_VERIFY(scrolls());
    QCOMPARE(QApplication::focusWidget(), edit1);
    QCOMPARE(edit1->selectedText(), QStringLiteral("ank"));
    QCOMPARE(edit1->cursorPosition(), 4);
    // Typing shows that the selection still works and is not merely reported: x replaces "ank" and
    // leaves "Jxo".
    QTest::keyClicks(edit1, QStringLiteral("x"));
    QCOMPARE(edit1->text(), QStringLiteral("Jxo"));
}

void TestUnit1Look::maximisingLeavesEveryControlInPlace()
{
    f->form->showMaximized();
    // 449 is the stored outer width. The window system may maximise later than the call, hence the
    // wait.
    QTRY_VERIFY(f->form->width() > 449);
    // Edit10 is the rightmost control and Edit7 the lowest, so stretching would show in them.
    // Edit7 is mapped to the form because its own geometry would not reveal a shift of the surface
    // it sits on.
    QCOMPARE(f->Edit("Edit10")->geometry(), QRect(392, 184, 25, 21));
    QCOMPARE(f->Edit("Edit7")->mapTo(f->form.get(), QPoint(0, 0)), QPoint(208, 392));
}

void TestUnit1Look::windowShowsTheIconAsDrawn()
{
    TApplication::SetIcon(MAINICON);
    const QImage shown =
        f->form->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    // An icon may hand out a smaller pixmap than asked for, so the size is checked on its own.
    QCOMPARE(shown.size(), QSize(32, 32));
    // Images of different formats compare as unequal even with the same picture, so both sides are
    // converted to one format.
    QCOMPARE(shown, QImage(drawn::MAINICON).convertToFormat(QImage::Format_ARGB32));
}

SARVELO_TEST_MAIN(TestUnit1Look)
#include "tst_unit1_look.moc"
