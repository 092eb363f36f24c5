// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
// Whatever a clipboard or an input method may hand the name fields: each text
// goes into Edit1 by paste and by input-method commit, and the first name's
// figures must be exactly what the rules give for what the field then holds.
#include "form1fixture.h"
#include "referencemodel.h"
#include "tdefaults.h"
#include "testmain.h"

#include <QSignalSpy>

class TestUnit1BadInput : public Form1TestCase
{
    Q_OBJECT

private slots:
    void firstNameFiguresFollowWhatTheFieldHolds_data();
    void firstNameFiguresFollowWhatTheFieldHolds();
    void pasteOverTheLimitKeepsWholeCharacters();
};

void TestUnit1BadInput::firstNameFiguresFollowWhatTheFieldHolds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("byInputMethod");
    // What Edit3, Edit5 and Edit11 show afterwards: the list, total, initial.
    QTest::addColumn<QString>("figures");

    const struct {
        const char* name;
        QString text;
        const char* figures;
    } rows[] = {
        {"precomposed accent", QStringLiteral("Mária"), "4,9,9,1, 23 4"},
        {"decomposed accent", QStringLiteral("Ma\u0301ria"), "4,9,9,1, 23 4"},
        {"stacked marks", QStringLiteral("Za\u0301\u0308\u0323k"), "8,2, 10 8"},
        {"fullwidth letters", QStringLiteral("\uFF2A\uFF41\uFF4EJ"), "1, 1 0"},
        {"mathematical letters", QStringLiteral("\U0001D409\U0001D41Aa"), "1, 1 0"},
        {"dotless and dotted i", QStringLiteral("\u0131\u0130i"), "9, 9 0"},
        {"Kelvin sign", QStringLiteral("\u212Ai"), "9, 9 0"},
        {"sharp s", QStringLiteral("ßa"), "1, 1 0"},
        {"ligature", QStringLiteral("\uFB01a"), "1, 1 0"},
        {"emoji", QStringLiteral("\U0001F600Jan"), "1,1,5, 7 0"},
        {"joined emoji", QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467a"), "1, 1 0"},
        {"byte-order mark", QStringLiteral("\uFEFFJan"), "1,1,5, 7 0"},
        {"NUL", QStringLiteral("J") + QChar(0) + QStringLiteral("an"), "1,1,5, 7 1"},
        {"lone high surrogate", QChar(0xD800) + QStringLiteral("Jan"), "1,1,5, 7 0"},
        {"reversed surrogates", QString(QChar(0xDC00)) + QChar(0xD800) + QStringLiteral("a"),
         "1, 1 0"},
        {"right-to-left override", QStringLiteral("\u202EJan"), "1,1,5, 7 0"},
        {"zero-width characters", QStringLiteral("J\u200Ba\u200Dn\u200C"), "1,1,5, 7 1"},
        {"newline", QStringLiteral("Jan\nNovak"), "1,1,5,5,6,4,1,2, 25 1"},
        {"tab", QStringLiteral("Jan\tX"), "1,1,5,6, 13 1"},
        {"no-break space", QStringLiteral("\u00A0Jan"), "1,1,5, 7 0"},
    };
    for (const auto& row : rows) {
        QTest::addRow("%s, pasted", row.name) << row.text << false << row.figures;
        QTest::addRow("%s, input method", row.name) << row.text << true << row.figures;
    }
}

void TestUnit1BadInput::firstNameFiguresFollowWhatTheFieldHolds()
{
    QFETCH(QString, text);
    QFETCH(bool, byInputMethod);
    QFETCH(QString, figures);

    TEdit* edit1 = f->Edit("Edit1");
    QSignalSpy changes(edit1, &QLineEdit::textChanged);
    if (byInputMethod)
        f->Commit("Edit1", text);
    else
        f->Paste("Edit1", text);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(f->Show({"Edit3", "Edit5", "Edit11"}).trimmed(), figures);

    // And the whole cross agrees with the rules for what the field holds.
    const auto expected = reference::figures(reference::evaluate(edit1->Text()), reference::Name{});
    for (const char* field : reference::firstNameRefresh)
        QCOMPARE(f->Edit(field)->text().toStdString(), expected.at(field));
}

void TestUnit1BadInput::pasteOverTheLimitKeepsWholeCharacters()
{
    // The limit in UTF-16 units falls inside the emoji's surrogate pair.
    const int kept = FieldLengthLimit - 1;
    f->Paste("Edit1", QString(kept, QLatin1Char('z')) + QStringLiteral("\U0001F600Jan"));
    TEdit* edit1 = f->Edit("Edit1");
    QCOMPARE(edit1->text(), QString(kept, QLatin1Char('z')));
    // Each z is worth 8, and so is the initial.
    QCOMPARE(f->Show({"Edit5", "Edit11", "Edit18"}),
             QStringLiteral("%1 8 %2 ").arg(8 * kept).arg(8 * kept + 2 * 8));
    QCOMPARE(f->Edit("Edit3")->text().size(), 2 * qsizetype{kept});
}

SARVELO_TEST_MAIN(TestUnit1BadInput)
#include "tst_unit1_badinput.moc"
