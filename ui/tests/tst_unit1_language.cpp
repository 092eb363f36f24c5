// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
// Qt's own texts, Edit1's context menu among them, speak the system's
// language, while the program's own texts stay as they are. Qt reads the
// system's locale once per process, so each row runs in a process of its
// own, under the locale that ui/tests/CMakeLists.txt gives it, and is named
// on the command line; under another locale a row fails.
#include "form1fixture.h"
#include "testmain.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>

class TestUnit1Language : public Form1TestCase
{
    Q_OBJECT

private slots:
    void edit1MenuSpeaksTheSystemLanguage_data();
    void edit1MenuSpeaksTheSystemLanguage();
};

void TestUnit1Language::edit1MenuSpeaksTheSystemLanguage_data()
{
    // The first of the system's UI languages under the row's locale, and the
    // menu's commands without their shortcuts.
    QTest::addColumn<QString>("firstUiLanguage");
    QTest::addColumn<QStringList>("commands");
    const QStringList slovak{QStringLiteral("&Späť"),        QStringLiteral("Zn&ovu"),
                             QStringLiteral("Vys&trihnúť"),  QStringLiteral("&Kopírovať"),
                             QStringLiteral("V&ložiť"),      QStringLiteral("Odstrániť"),
                             QStringLiteral("Vybrať všetko")};
    const QStringList german{QStringLiteral("&Rückgängig"),    QStringLiteral("Wieder&herstellen"),
                             QStringLiteral("&Ausschneiden"),  QStringLiteral("&Kopieren"),
                             QStringLiteral("Einf&ügen"),      QStringLiteral("Löschen"),
                             QStringLiteral("Alles auswählen")};
    const QStringList english{QStringLiteral("&Undo"),     QStringLiteral("&Redo"),
                              QStringLiteral("Cu&t"),      QStringLiteral("&Copy"),
                              QStringLiteral("&Paste"),    QStringLiteral("Delete"),
                              QStringLiteral("Select All")};
    QTest::newRow("slovak") << QStringLiteral("sk-SK") << slovak;
    QTest::newRow("german") << QStringLiteral("de-DE") << german;
    QTest::newRow("c") << QStringLiteral("C") << english;
    // As gettext does, the C locale keeps Qt's texts English whatever
    // LANGUAGE asks for.
    QTest::newRow("c with language sk") << QStringLiteral("sk") << english;
    // Qt has no Frisian; the next language it has is taken.
    QTest::newRow("frisian then german") << QStringLiteral("fy") << german;
}

void TestUnit1Language::edit1MenuSpeaksTheSystemLanguage()
{
    QFETCH(QString, firstUiLanguage);
    QFETCH(QStringList, commands);
    // The row's locale is in effect.
    QCOMPARE(QLocale::system().uiLanguages().value(0), firstUiLanguage);

    TEdit* edit1 = f->Edit("Edit1");
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4),
                            edit1->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(edit1, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QStringList shown;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            shown << action->text().section(QLatin1Char('\t'), 0, 0);
    }
    // The field still finds the paste command among the translated ones, to
    // send it to its own paste.
    const bool pasteFound = menu->findChild<QAction*>(QStringLiteral("edit-paste")) != nullptr;
    menu->close();
    QCOMPARE(shown, commands);
    QVERIFY(pasteFound);

    QCOMPARE(f->form->windowTitle(), QStringLiteral("Sarvelo"));
    QCOMPARE(f->form->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
             QStringLiteral("Kelu:"));
    QCOMPARE(f->form->findChild<QLabel*>(QStringLiteral("Label2"))->text(),
             QStringLiteral("Priezvisko:"));
}

SARVELO_TEST_MAIN(TestUnit1Language)
#include "tst_unit1_language.moc"
