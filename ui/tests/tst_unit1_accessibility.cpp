// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
// What a screen reader sees of the main window: every control's role and
// name, the order Tab walks, and that a refresh announces the new figures.
// Qt passes accessibility events on only while an AT-SPI bus is there, so
// this test runs on X with a session bus (see testing/with-atspi.sh).
#include "form1fixture.h"
#include "testmain.h"

#include <QAccessible>
#include <set>

namespace
{

// The objects whose text changed, as a screen reader hears of them.
std::set<QObject*> textUpdates;

void recordTextUpdates(QAccessibleEvent* event)
{
    switch (event->type()) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
        textUpdates.insert(event->object());
        break;
    default:
        break;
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
    void refreshAnnouncesEveryFieldItWrites();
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

void TestUnit1Accessibility::refreshAnnouncesEveryFieldItWrites()
{
    textUpdates.clear();
    QTest::keyClicks(f->Edit("Edit1"), QStringLiteral("J"));
    std::set<QObject*> expected{f->Edit("Edit1")};
    for (const char* name : FirstNameOrder)
        expected.insert(f->Edit(name));
    QVERIFY(textUpdates == expected);
}

SARVELO_TEST_MAIN(TestUnit1Accessibility)
#include "tst_unit1_accessibility.moc"
