// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
// The main window's behaviour, driven through key events on the real form.
#include "form1fixture.h"
#include "tdefaults.h"
#include "testmain.h"

#include <QSignalSpy>

// Types, pastes and deletes names on a live form and compares the display fields with figures
// worked out beforehand, which f->Show joins into one string with a space after each field. A text
// change in Edit1 or Edit2 rewrites that name's own fields and the combined ones. Emptying a name
// rewrites nothing, so its old figures stay on screen, yet the other name's next refresh already
// counts it as 0. The steps of a slot build on one another from empty names, so an added or moved
// key press changes every later expectation.
class TestUnit1 : public Form1TestCase
{
    Q_OBJECT

private slots:
    void startsEmptyWithTheCaretInTheFirstName();
    void crossFollowsJanThenNovakThenJana();
    void deletingNovakLetterByLetterLeavesTheFiguresOfN();
    void pasteUndoAndCutEachRunOneEvaluation();
    void namesBeyondLatin1ArriveByClipboardAndInputMethod_data();
    void namesBeyondLatin1ArriveByClipboardAndInputMethod();
    void refreshLeavesTheEditedNameAlone();
    void textTypedIntoADisplayFieldOnlyLastsUntilItsNextRefresh();
    void tabWalksAllSeventeenFieldsAndSelectsTheirText();
    void longestNameShowsItsWholeList();
};

void TestUnit1::startsEmptyWithTheCaretInTheFirstName()
{
    QCOMPARE(f->form->windowTitle(), QStringLiteral("Sarvelo"));
    const auto edits = f->form->findChildren<TEdit*>();
    QCOMPARE(edits.size(), 17);
    for (const TEdit* edit : edits)
        QVERIFY2(edit->text().isEmpty(), qPrintable(edit->objectName()));
    QCOMPARE(QApplication::focusWidget(), f->Edit("Edit1"));
    // No change event fired, so no name was evaluated.
    QCOMPARE(FirstName.List, std::string());
    // These two are read straight from the evaluated names, since blank fields alone would not
    // prove that nothing ran.
    QCOMPARE(Surname.Total, 0);
}

void TestUnit1::crossFollowsJanThenNovakThenJana()
{
    TEdit* edit1 = f->Edit("Edit1");
    TEdit* edit2 = f->Edit("Edit2");
    // The spy counts text changes, and each typed letter is one: three for Jan.
    QSignalSpy evaluations(edit1, &QLineEdit::textChanged);

    QTest::keyClicks(edit1, QStringLiteral("J"));
    QCOMPARE(f->Show(FirstNameOrder), QStringLiteral("1, 1 1 1 1 1 2 1 2 3 3 "));
    QTest::keyClicks(edit1, QStringLiteral("a"));
    QCOMPARE(f->Show(FirstNameOrder), QStringLiteral("1,1, 2 2 1 1 2 3 1 3 4 4 "));
    QTest::keyClicks(edit1, QStringLiteral("n"));
    // The letters are worth 1, 1 and 5, total 7. The missing surname counts as 0, so the two sides
    // are 7 + 1 = 8 and 0 + 1 = 1, and together 9.
    QCOMPARE(f->Show(FirstNameOrder), QStringLiteral("1,1,5, 7 7 1 1 7 8 1 8 9 9 "));
    // The surname's own four fields stay blank although the combined fields are already filled.
    QCOMPARE(f->Show(SurnameOwn), QStringLiteral("    "));
    QCOMPARE(evaluations.count(), 3);

    QTest::keyClick(edit1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), edit2);
    QTest::keyClicks(edit2, QStringLiteral("Novak"));
    // Novak gives total 18, digit sum 1 + 8 = 9 and initial 5. With Jan's total 7 and initial 1:
    // initials 1 + 5 = 6, totals 7 + 18 = 25, sides 18 + 6 = 24 and 7 + 6 = 13, totals plus
    // initials 25 + 6 = 31, both sides 24 + 13 = 37. The last figure is 3 + 7 = 10: digits are
    // summed once, not down to a single digit.
    QCOMPARE(f->Show(SurnameOrder), QStringLiteral("5,6,4,1,2, 18 9 5 6 25 24 13 31 37 10 "));
    QCOMPARE(f->Show(FirstNameOwn), QStringLiteral("1,1,5, 7 7 1 "));

    // Deleting the whole surname in one edit changes no display field ...
    const QString before = f->Show(DisplayFields);
    QTest::keyClick(edit2, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit2, Qt::Key_Delete);
    QCOMPARE(edit2->text(), QString());
    QCOMPARE(f->Show(DisplayFields), before);

    // ... but the surname now counts as total 0 and initial 0.
    QTest::mouseClick(edit1, Qt::LeftButton, Qt::NoModifier, QPoint(edit1->width() - 5, 10));
    QTest::keyClick(edit1, Qt::Key_End);
    QTest::keyClicks(edit1, QStringLiteral("a"));
    // Jana totals 8, so the sides are 8 + 1 = 9 and 0 + 1 = 1, their sum 10, and its digit sum 1 +
    // 0 = 1. The stale 18 of the surname takes no part.
    QCOMPARE(f->Show(FirstNameOrder), QStringLiteral("1,1,5,1, 8 8 1 1 8 9 1 9 10 1 "));
    QCOMPARE(f->Show(SurnameOwn), QStringLiteral("5,6,4,1,2, 18 9 5 "));
}

void TestUnit1::deletingNovakLetterByLetterLeavesTheFiguresOfN()
{
    QTest::keyClicks(f->Edit("Edit1"), QStringLiteral("Jan"));
    TEdit* edit2 = f->Edit("Edit2");
    QTest::keyClicks(edit2, QStringLiteral("Novak"));
    QSignalSpy evaluations(edit2, &QLineEdit::textChanged);
    for (int deleted = 0; deleted < 5; ++deleted)
        QTest::keyClick(edit2, Qt::Key_Backspace);
    QCOMPARE(evaluations.count(), 5);
    // The fifth Backspace empties the field and still signals a change, but rewrites nothing, so
    // the figures of the fourth, with N left, remain: sides 5 + 6 = 11 and 7 + 6 = 13, sum 24.
    QCOMPARE(f->Show(SurnameOrder), QStringLiteral("5, 5 5 5 6 12 11 13 18 24 6 "));
}

void TestUnit1::pasteUndoAndCutEachRunOneEvaluation()
{
    TEdit* edit1 = f->Edit("Edit1");
    QSignalSpy evaluations(edit1, &QLineEdit::textChanged);

    f->Paste("Edit1", QStringLiteral("Jan"));
    QCOMPARE(evaluations.count(), 1);
    QCOMPARE(f->Show(FirstNameOrder), QStringLiteral("1,1,5, 7 7 1 1 7 8 1 8 9 9 "));

    QTest::keyClick(edit1, Qt::Key_Backspace);
    QCOMPARE(f->Show(FirstNameOrder), QStringLiteral("1,1, 2 2 1 1 2 3 1 3 4 4 "));

    QTest::keyClick(edit1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit1->text(), QStringLiteral("Jan"));
    QCOMPARE(f->Show(FirstNameOrder), QStringLiteral("1,1,5, 7 7 1 1 7 8 1 8 9 9 "));

    // Selecting "an" changes no text, so it adds nothing to the count.
    edit1->setSelection(1, 2);
    QTest::keyClick(edit1, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(edit1->text(), QStringLiteral("J"));
    QCOMPARE(f->Show(FirstNameOrder), QStringLiteral("1, 1 1 1 1 1 2 1 2 3 3 "));
    // Paste, Backspace, undo and cut make one change each, however many letters they move.
    QCOMPARE(evaluations.count(), 4);
}

void TestUnit1::namesBeyondLatin1ArriveByClipboardAndInputMethod_data()
{
    QTest::addColumn<QString>("surname");
    QTest::addColumn<bool>("byInputMethod");
    QTest::newRow("pasted precomposed") << QStringLiteral("Ľubica") << false;
    // A base letter followed by a combining caron must give the same figures as the single
    // character, so all rows share one expected string.
    QTest::newRow("pasted decomposed") << QStringLiteral("L\u030Cubica") << false;
    QTest::newRow("input method commit") << QStringLiteral("Ľubica") << true;
}

void TestUnit1::namesBeyondLatin1ArriveByClipboardAndInputMethod()
{
    QFETCH(QString, surname);
    QFETCH(bool, byInputMethod);

    f->Paste("Edit1", QStringLiteral("Anna-Mária"));
    TEdit* edit2 = f->Edit("Edit2");
    QSignalSpy evaluations(edit2, &QLineEdit::textChanged);
    if (byInputMethod)
        f->Commit("Edit2", surname);
    else
        f->Paste("Edit2", surname);
    QCOMPARE(evaluations.count(), 1);
    // The accented first letter has no value: it is missing from the list and makes the initial 0,
    // not that of the next letter. The other five give 3 + 2 + 9 + 3 + 1 = 18, and with 35 for the
    // first name the totals make 53.
    QCOMPARE(f->Show({"Edit4", "Edit12", "Edit8", "Edit13", "Edit16", "Edit17", "Edit14", "Edit18",
                      "Edit7"}),
             QStringLiteral("3,2,9,3,1, 0 1 53 36 19 54 55 10 "));
}

void TestUnit1::refreshLeavesTheEditedNameAlone()
{
    TEdit* edit1 = f->Edit("Edit1");
    QTest::keyClicks(edit1, QStringLiteral("Jn"));
    QTest::keyClick(edit1, Qt::Key_Left);
    QTest::keyClicks(edit1, QStringLiteral("a"));
    QCOMPARE(edit1->text(), QStringLiteral("Jan"));
    // The caret stands behind the inserted a. Had the refresh set this field's text again, the
    // caret would have jumped to the end, position 3.
    QCOMPARE(edit1->cursorPosition(), 2);
    QVERIFY(edit1->hasFocus());
    QCOMPARE(f->Edit("Edit5")->text(), QStringLiteral("7"));

    // A blank or a digit writes the same figures again.
    QTest::keyClick(edit1, Qt::Key_End);
    QTest::keyClicks(edit1, QStringLiteral(" 7"));
    QCOMPARE(f->Show(FirstNameOrder), QStringLiteral("1,1,5, 7 7 1 1 7 8 1 8 9 9 "));
    QCOMPARE(edit1->cursorPosition(), 5);
}

void TestUnit1::textTypedIntoADisplayFieldOnlyLastsUntilItsNextRefresh()
{
    QTest::keyClicks(f->Edit("Edit1"), QStringLiteral("Jan"));
    QTest::mouseClick(f->Edit("Edit5"), Qt::LeftButton);
    QTest::keyClick(f->Edit("Edit5"), Qt::Key_Backspace);
    QTest::keyClicks(f->Edit("Edit5"), QStringLiteral("99"));
    QTest::keyClicks(f->Edit("Edit16"), QStringLiteral("500"));
    QCOMPARE(f->Edit("Edit5")->text(), QStringLiteral("99"));
    // Typing into display fields starts no calculation, so the sums still show 8 + 1 = 9.
    QCOMPARE(f->Show({"Edit18", "Edit7", "Edit3"}), QStringLiteral("9 9 1,1,5, "));

    // A surname refresh leaves Edit5 alone and rewrites Edit16 before it sums.
    QTest::keyClicks(f->Edit("Edit2"), QStringLiteral("N"));
    QCOMPARE(f->Edit("Edit5")->text(), QStringLiteral("99"));
    // Edit16 is 7 + 6 = 13, built from the evaluated total 7 and not from the 99 on screen. Edit17
    // is 5 + 6 = 11.
    QCOMPARE(f->Show({"Edit16", "Edit17", "Edit18"}), QStringLiteral("13 11 24 "));

    QTest::keyClicks(f->Edit("Edit1"), QStringLiteral("a"));
    QCOMPARE(f->Edit("Edit5")->text(), QStringLiteral("8"));
}

void TestUnit1::tabWalksAllSeventeenFieldsAndSelectsTheirText()
{
    QTest::keyClicks(f->Edit("Edit1"), QStringLiteral("Jan"));
    QStringList visited;
    // Seventeen steps visit the other sixteen fields and come back to Edit1. The names skip from
    // Edit14 to Edit16.
    for (int step = 0; step < 17; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        auto* focused = qobject_cast<TEdit*>(QApplication::focusWidget());
        QVERIFY(focused);
        visited << focused->objectName();
        // For a field that is still blank both sides are empty, so this holds there too.
        QCOMPARE(focused->selectedText(), focused->text());
    }
    QCOMPARE(visited, QStringList({"Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8",
                                   "Edit9", "Edit10", "Edit11", "Edit12", "Edit13", "Edit14",
                                   "Edit16", "Edit17", "Edit18", "Edit1"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), f->Edit("Edit18"));

    // Tabbing back into the first name selects it, so one letter replaces it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(f->Edit("Edit1"), QStringLiteral("b"));
    QCOMPARE(f->Edit("Edit1")->text(), QStringLiteral("b"));
    QCOMPARE(f->Edit("Edit5")->text(), QStringLiteral("2"));
}

void TestUnit1::longestNameShowsItsWholeList()
{
    f->Paste("Edit1", QString(FieldLengthLimit, QLatin1Char('a')));
    QCOMPARE(f->Edit("Edit1")->text().size(), qsizetype{FieldLengthLimit});
    // Each a writes "1,", two characters, so the list field must hold twice the limit of the name
    // field. Each is also worth 1, which makes the total equal to the limit.
    QCOMPARE(f->Edit("Edit3")->text().size(), 2 * qsizetype{FieldLengthLimit});
    QCOMPARE(f->Edit("Edit5")->text(), QString::number(FieldLengthLimit));
    // The field keeps its width however long the list grows.
    QCOMPARE(f->Edit("Edit3")->width(), 121);
}

SARVELO_TEST_MAIN(TestUnit1)
#include "tst_unit1.moc"
