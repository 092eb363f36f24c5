// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
// What a screen reader sees of the main window: every control's role and
// name, the order Tab walks, a field's text read whole, no word of the
// selections that Tab changes, and the new figures announced once typing
// pauses, not field by field.
// Qt passes accessibility events on only while an AT-SPI bus is there, so
// this test runs on X with a session bus (see testing/with-atspi.sh).
#include "form1fixture.h"
#include "testmain.h"

#include "taccessible.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <set>

namespace
{

// The objects whose text changed, and whose selection or caret moved, as a
// screen reader hears of them.
std::set<QObject*> textUpdates;
std::set<QObject*> selectionUpdates;

void recordTextUpdates(QAccessibleEvent* event)
{
    if (!PassesToAssistiveTechnology(*event))
        return;
    switch (event->type()) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
        textUpdates.insert(event->object());
        break;
    case QAccessible::TextSelectionChanged:
    case QAccessible::TextCaretMoved:
        selectionUpdates.insert(event->object());
        break;
    default:
        break;
    }
}

// The roles of every object under `accessible`, depth first.
void collectRoles(QAccessibleInterface* accessible, QList<QAccessible::Role>& roles)
{
    for (int index = 0; index < accessible->childCount(); ++index) {
        QAccessibleInterface* child = accessible->child(index);
        QVERIFY(child);
        QCOMPARE(accessible->indexOfChild(child), index);
        roles << child->role();
        collectRoles(child, roles);
    }
}

QString accessibleName(QObject* object)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

} // namespace

class TestUnit1Accessibility : public Form1TestCase
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyControlHasItsRoleAndName_data();
    void everyControlHasItsRoleAndName();
    void tabWalksTheFieldsByTheirNames();
    void theCrossLinesAreNotInTheTree();
    void aFieldsTextIsOneRunOfAttributes_data();
    void aFieldsTextIsOneRunOfAttributes();
    void tabTellsNoSelectionOfTheFieldsItLeavesOrEnters();
    void refreshTellsOnlyTheTypedField();
    void aPauseAnnouncesTheLastFiguresOnce();
};

void TestUnit1Accessibility::initTestCase()
{
    QAccessible::installUpdateHandler(recordTextUpdates);
    QAccessible::setActive(true);
    QTRY_VERIFY(QAccessible::isActive());
}

void TestUnit1Accessibility::everyControlHasItsRoleAndName_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    const auto row = [](const char* control, QAccessible::Role role, const char* name) {
        QTest::newRow(control) << QString::fromLatin1(control) << role << QString::fromUtf8(name);
    };
    row("Form1", QAccessible::Window, "Sarvelo");
    row("Label1", QAccessible::StaticText, "Kelu:");
    row("Label2", QAccessible::StaticText, "Priezvisko:");
    // What a shape is when asked; it is not among the window's children.
    row("Shape1", QAccessible::Separator, "");
    row("Shape2", QAccessible::Separator, "");
    row("Edit1", QAccessible::EditableText, "Kelu:");
    row("Edit2", QAccessible::EditableText, "Priezvisko:");
    row("Edit3", QAccessible::EditableText, "Čísla písmen mena");
    row("Edit4", QAccessible::EditableText, "Čísla písmen priezviska");
    row("Edit5", QAccessible::EditableText, "Súčet mena");
    row("Edit6", QAccessible::EditableText, "Súčet priezviska");
    row("Edit7", QAccessible::EditableText, "Zložený súčet strán");
    row("Edit8", QAccessible::EditableText, "Súčet prvých písmen");
    row("Edit9", QAccessible::EditableText, "Zložený súčet mena");
    row("Edit10", QAccessible::EditableText, "Zložený súčet priezviska");
    row("Edit11", QAccessible::EditableText, "Číslo prvého písmena mena");
    row("Edit12", QAccessible::EditableText, "Číslo prvého písmena priezviska");
    row("Edit13", QAccessible::EditableText, "Súčet mena a priezviska");
    row("Edit14", QAccessible::EditableText, "Súčet súčtov a prvých písmen");
    row("Edit16", QAccessible::EditableText, "Strana mena");
    row("Edit17", QAccessible::EditableText, "Strana priezviska");
    row("Edit18", QAccessible::EditableText, "Súčet strán");
}

void TestUnit1Accessibility::everyControlHasItsRoleAndName()
{
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QObject* object = control == QLatin1String("Form1") ? static_cast<QObject*>(f->form.get())
                                                        : f->form->findChild<QWidget*>(control);
    QVERIFY(object);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
}

void TestUnit1Accessibility::tabWalksTheFieldsByTheirNames()
{
    QStringList heard{accessibleName(QApplication::focusWidget())};
    for (int step = 0; step < 17; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        heard << accessibleName(QApplication::focusWidget());
    }
    QCOMPARE(heard, QStringList({
                        "Kelu:",
                        "Priezvisko:",
                        "Čísla písmen mena",
                        "Čísla písmen priezviska",
                        "Súčet mena",
                        "Súčet priezviska",
                        "Zložený súčet strán",
                        "Súčet prvých písmen",
                        "Zložený súčet mena",
                        "Zložený súčet priezviska",
                        "Číslo prvého písmena mena",
                        "Číslo prvého písmena priezviska",
                        "Súčet mena a priezviska",
                        "Súčet súčtov a prvých písmen",
                        "Strana mena",
                        "Strana priezviska",
                        "Súčet strán",
                        "Kelu:",
                    }));
}

void TestUnit1Accessibility::theCrossLinesAreNotInTheTree()
{
    QList<QAccessible::Role> roles;
    collectRoles(QAccessible::queryAccessibleInterface(f->form.get()), roles);
    QCOMPARE(roles.count(QAccessible::EditableText), 17);
    QCOMPARE(roles.count(QAccessible::StaticText), 2);
    QCOMPARE(roles.count(QAccessible::Separator), 0);
}

void TestUnit1Accessibility::aFieldsTextIsOneRunOfAttributes_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "Edit18"
                           << "";
    QTest::newRow("one digit") << "Edit18"
                               << "7";
    QTest::newRow("two digits") << "Edit6"
                                << "18";
    QTest::newRow("letter list") << "Edit3"
                                 << "1,1,5,";
    QTest::newRow("name") << "Edit1"
                          << "Jan";
    QTest::newRow("diacritics and a pair") << "Edit2" << QStringLiteral("Čížek\U0001F600");
}

void TestUnit1Accessibility::aFieldsTextIsOneRunOfAttributes()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    TEdit* edit = f->Edit(field.toStdString());
    edit->setText(text);
    QAccessibleTextInterface* accessible =
        QAccessible::queryAccessibleInterface(edit)->textInterface();
    QVERIFY(accessible);
    const int length = static_cast<int>(text.size());
    QCOMPARE(accessible->characterCount(), length);
    QCOMPARE(accessible->text(0, length), text);
    // A screen reader builds the line from the runs: each must reach the
    // text's end, the caret's place after the last character included.
    for (int offset = 0; offset <= length; ++offset) {
        int start = -2;
        int end = -2;
        QCOMPARE(accessible->attributes(offset, &start, &end), QString());
        QCOMPARE(start, 0);
        QCOMPARE(end, length);
    }
    int start = 0;
    int end = 0;
    accessible->attributes(length + 1, &start, &end);
    QCOMPARE(start, -1);
    QCOMPARE(end, -1);
    // Every character has its place on the screen, the last inside the field.
    if (length > 0) {
        const QRect last = accessible->characterRect(length - 1);
        QVERIFY(last.isValid());
        QVERIFY(edit->rect().contains(edit->mapFromGlobal(last.center())));
        QCOMPARE(accessible->offsetAtPoint(accessible->characterRect(0).center()), 0);
    }
    QVERIFY(!accessible->characterRect(length).isValid());
}

void TestUnit1Accessibility::tabTellsNoSelectionOfTheFieldsItLeavesOrEnters()
{
    QTest::keyClicks(f->Edit("Edit1"), QStringLiteral("Jan"));
    selectionUpdates.clear();
    for (int step = 0; step < 17; ++step)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(selectionUpdates.empty());
    // The field that the focus reaches is selected whole all the same, and
    // the one it left is not.
    QCOMPARE(QApplication::focusWidget(), f->Edit("Edit1"));
    QCOMPARE(f->Edit("Edit1")->selectedText(), QStringLiteral("Jan"));
    QVERIFY(!f->Edit("Edit18")->hasSelectedText());
    // What the user does in a field is told.
    QTest::keyClick(f->Edit("Edit1"), Qt::Key_Home);
    QVERIFY(selectionUpdates.count(f->Edit("Edit1")) == 1);
}

void TestUnit1Accessibility::refreshTellsOnlyTheTypedField()
{
    textUpdates.clear();
    QTest::keyClicks(f->Edit("Edit1"), QStringLiteral("J"));
    QVERIFY(textUpdates == std::set<QObject*>{f->Edit("Edit1")});
    // The figures are there to be read all the same.
    QCOMPARE(QAccessible::queryAccessibleInterface(f->Edit("Edit18"))->text(QAccessible::Value),
             f->Edit("Edit18")->text());
    QVERIFY(!f->Edit("Edit18")->text().isEmpty());
}

void TestUnit1Accessibility::aPauseAnnouncesTheLastFiguresOnce()
{
    TAnnouncer* announcer = f->form->Announcer();
    QSignalSpy announced(announcer, &TAnnouncer::Announced);
    QElapsedTimer typing;
    typing.start();
    QTest::keyClicks(f->Edit("Edit1"), QStringLiteral("Jan"));
    QTest::keyClick(f->Edit("Edit1"), Qt::Key_Tab);
    QTest::keyClicks(f->Edit("Edit2"), QStringLiteral("Novak"), Qt::NoModifier, 50);
    // Nothing while the keys kept coming.
    if (typing.elapsed() < 1000)
        QCOMPARE(announced.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(announced.count(), 1, 5000);
    QCOMPARE(announced.at(0).at(0).toString(),
             QStringLiteral("Súčet strán 37, Zložený súčet strán 10"));
    // The notice is named by the announcement and is seen by nobody.
    QWidget* notice = f->form->findChild<QWidget*>(TNotificationName);
    QVERIFY(notice);
    QCOMPARE(QAccessible::queryAccessibleInterface(notice)->role(), QAccessible::Notification);
    QCOMPARE(QAccessible::queryAccessibleInterface(notice)->text(QAccessible::Name),
             announced.at(0).at(0).toString());
    QVERIFY(notice->size().isEmpty());
    // A change that leaves the announced figures as they were says nothing:
    // the letter j counts 1, as J does.
    QTest::keyClick(f->Edit("Edit1"), Qt::Key_End);
    QTest::keyClick(f->Edit("Edit1"), Qt::Key_Backspace);
    QTest::keyClick(f->Edit("Edit1"), Qt::Key_N);
    QTest::qWait(1500);
    QCOMPARE(announced.count(), 1);
}

SARVELO_TEST_MAIN(TestUnit1Accessibility)
#include "tst_unit1_accessibility.moc"
