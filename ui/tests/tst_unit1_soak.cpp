// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
// A long seeded run of random edits of both name fields and of the display
// fields through the real window, checking all fifteen display fields after
// every edit against the reference model. Set SARVELO_SOAK_SEED to replay a
// run, SARVELO_SOAK_EDITS to change its length.
#include "form1fixture.h"
#include "referencemodel.h"
#include "tdefaults.h"
#include "testmain.h"

#include <QSignalSpy>

#include <deque>
#include <random>

// Drives one form through a loop in which Editor makes a random edit and then compares the form
// with its model. The model is fed the texts that a name field reports through textChanged, so it
// follows what the field really held and not what the edit meant to do. Whether a name field
// itself kept the right text is therefore checked apart, in the inserts that reach the length
// limit, and carried in fieldProblem. Each edit() must be followed by mismatch() before the next,
// or a failure would be blamed on a later edit.
class TestUnit1Soak : public QObject
{
    Q_OBJECT

private slots:
    void randomEditsKeepEveryFigureRight();
};

namespace
{

// Keeps a reference to the fixture, which must outlive it. The generator, the model and
// fieldProblem carry over from edit to edit, so one Editor serves a whole run.
class Editor
{
public:
    Editor(Form1Fixture& fixture, std::uint32_t seed) : f(fixture), random(seed) {}

    // One random edit; returns what it did, for the failure report.
    QString edit()
    {
        // One edit in eight goes to a display field; the others are split evenly between the two
        // names.
        if (pick(8) == 7)
            return typeIntoDisplayField();
        const bool firstName = pick(2) == 0;
        TEdit* name = f.Edit(firstName ? "Edit1" : "Edit2");
        // Must be watching before editName starts. One edit can change the text several times, as
        // a paste with undo and redo does, and the model is given each text in order; an edit that
        // changes nothing reports nothing.
        QSignalSpy changes(name, &QLineEdit::textChanged);
        const QString what = editName(name);
        for (const QList<QVariant>& change : changes) {
            // The model takes code points, not UTF-16 units: U+1F600 is two units in the field but
            // one element here.
            const QList<uint> codePoints = change.at(0).toString().toUcs4();
            model.edited(firstName, std::u32string(codePoints.begin(), codePoints.end()));
        }
        return QStringLiteral("%1: %2").arg(name->objectName(), what);
    }

    // The first display field that differs from the model, or a name field
    // that does not hold what its last edit should have left, or an empty text.
    QString mismatch() const
    {
        // A name field's problem comes first, as the display fields are worked out from the names.
        if (!fieldProblem.isEmpty())
            return fieldProblem;
        const auto& expected = model.fieldTexts();
        for (const std::string_view field : DisplayFields) {
            const auto want = expected.find(std::string(field));
            const QString shown = f.Edit(field)->text();
            // A field the model has no entry for is expected to be empty.
            const QString wanted =
                want == expected.end() ? QString() : QString::fromStdString(want->second);
            if (shown != wanted)
                return QStringLiteral("%1 shows '%2', expected '%3'")
                    .arg(f.Edit(field)->objectName(), shown, wanted);
        }
        return {};
    }

private:
    // Gives 0 to count - 1, so count must be at least 1. Every choice draws from the same
    // generator, so adding, dropping or reordering a call changes all later edits of a given seed.
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }

    QString randomText()
    {
        // Beside plain and accented letters there are combining marks, which can join a letter
        // already in the field, a surrogate pair, and the Kelvin sign and a fullwidth A, which
        // look like ordinary letters but are other code points.
        static const QStringList pieces{
            "a",      "J", "n", "Z", "k",          "á",      "ä", "Ľ",      "š", "ž", "\u0301",
            "\u030C", "1", " ", "-", "\U0001F600", "\u212A", "ß", "\uFF21", "x", "Q", "ô"};
        QString text;
        // One to six pieces, so at most twelve units if each is the surrogate pair.
        for (int n = pick(6) + 1; n > 0; --n)
            text += pieces[pick(static_cast<int>(pieces.size()))];
        return text;
    }

    // A long text of letters, signs and surrogate pairs, so that a cut at the
    // field's limit sometimes falls inside a pair.
    QString longText(qsizetype units)
    {
        static const QStringList pieces{"a", "Ľ", "-", "\U0001F600", "\U0001D400", "n"};
        QString text;
        // The last piece may be a pair and overshoot by one unit: at 4 of 5 units, a pair makes 6.
        // For zero or fewer units the text stays empty.
        text.reserve(units + 2);
        while (text.size() < units)
            text += pieces[pick(static_cast<int>(pieces.size()))];
        return text;
    }

    // What of `text` fits into `space` units: whole characters only.
    static QString fitting(const QString& text, qsizetype space)
    {
        // Stops at the first character that does not fit, even if a shorter one follows. For a
        // letter and then a pair, a space of 3 keeps all three units, while a space of 2 keeps
        // just the letter, as 1 + 2 exceeds it.
        qsizetype kept = 0;
        while (kept < text.size()) {
            const qsizetype width = text.at(kept).isHighSurrogate() ? 2 : 1;
            if (kept + width > space)
                break;
            kept += width;
        }
        return text.left(kept);
    }

    // Pastes or commits a text that reaches the field's limit, checks that the
    // field kept just what fits, as one undo step.
    QString insertUpToTheLimit(TEdit* name)
    {
        selectRange(name);
        const QString before = name->text();
        // Without a selection selectionStart() is -1, so the cursor gives the place of the
        // insertion.
        const qsizetype start =
            name->hasSelectedText() ? name->selectionStart() : name->cursorPosition();
        const qsizetype selected = name->selectedText().size();
        // The insertion replaces the selection, so its units count as free: with 100 units in the
        // field and 30 selected, the space is the limit less 70.
        const qsizetype space = FieldLengthLimit - (before.size() - selected);
        // Asks for between three units too few and three too many, so that texts just below, at
        // and just above the limit all occur.
        const QString text = longText(space + pick(7) - 3);
        const bool paste = pick(2) == 0;
        const QByteArray fieldName = name->objectName().toLatin1();
        if (paste)
            f.Paste(fieldName.constData(), text);
        else
            f.Commit(fieldName.constData(), text);
        const QString expected =
            before.left(start) + fitting(text, space) + before.mid(start + selected);
        QString what = QStringLiteral("%1 of %2 units into space for %3 at %4")
                           .arg(paste ? QStringLiteral("paste") : QStringLiteral("commit"))
                           .arg(text.size())
                           .arg(space)
                           .arg(start);
        if (name->text() != expected) {
            fieldProblem = QStringLiteral("%1 holds %2 units, expected %3")
                               .arg(name->objectName())
                               .arg(name->text().size())
                               .arg(expected.size());
            // Undo and redo are not tried on a text that is already wrong; mismatch() reports the
            // problem.
            return what;
        }
        if (paste && pick(2) == 0) {
            QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
            // A single undo must bring back the text before the paste, the replaced selection
            // included.
            if (name->text() != before)
                fieldProblem =
                    QStringLiteral("%1: undo after the cut paste left %2 units, expected %3")
                        .arg(name->objectName())
                        .arg(name->text().size())
                        .arg(before.size());
            QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            // Keeps the undo's message if there is one, since a wrong undo can make the redo wrong
            // too.
            if (fieldProblem.isEmpty() && name->text() != expected)
                fieldProblem =
                    QStringLiteral("%1: redo after the cut paste left %2 units, expected %3")
                        .arg(name->objectName())
                        .arg(name->text().size())
                        .arg(expected.size());
            what += QStringLiteral(", undo, redo");
        }
        return what;
    }

    void selectRange(TEdit* name)
    {
        // The start may be any position up to the end of the text and the length anything that is
        // left, so the selection may be empty and then only places the cursor.
        const int size = static_cast<int>(name->text().size());
        const int start = pick(size + 1);
        name->setSelection(start, pick(size - start + 1));
    }

    QString editName(TEdit* name)
    {
        name->setFocus();
        // Rare, as each costs a refresh of a full field or three.
        if (pick(250) == 0)
            return insertUpToTheLimit(name);
        // Keeps the fields short for the ordinary edits, which add twelve units at most. After an
        // insert up to the limit, the field's next edit usually ends up here and empties it.
        if (name->text().size() > 120) {
            QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(name, Qt::Key_Delete);
            return QStringLiteral("select all, delete");
        }
        switch (pick(7)) {
        case 0: {
            // The + 1 lets the cursor stand behind the last character as well.
            name->setCursorPosition(pick(static_cast<int>(name->text().size()) + 1));
            const QString text = randomText();
            f.Commit(name->objectName().toLatin1().constData(), text);
            return QStringLiteral("commit '%1' at %2").arg(text).arg(name->cursorPosition());
        }
        case 1:
            selectRange(name);
            QTest::keyClick(name, Qt::Key_Delete);
            return QStringLiteral("delete a range");
        case 2: {
            selectRange(name);
            const QString text = randomText();
            f.Paste(name->objectName().toLatin1().constData(), text);
            return QStringLiteral("paste '%1'").arg(text);
        }
        case 3:
            selectRange(name);
            QTest::keyClick(name, Qt::Key_X, Qt::ControlModifier);
            return QStringLiteral("cut");
        case 4:
            QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
            return QStringLiteral("undo");
        case 5:
            QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            return QStringLiteral("redo");
        default:
            QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(name, Qt::Key_Delete);
            return QStringLiteral("select all, delete");
        }
    }

    QString typeIntoDisplayField()
    {
        const std::string_view field =
            DisplayFields[static_cast<std::size_t>(pick(DisplayFieldCount))];
        TEdit* display = f.Edit(field);
        display->setFocus();
        QTest::keyClicks(display, QStringLiteral("9x"));
        // The model is told what the field holds after the typing, so the typing itself is not
        // judged. What gets tested is that the other fields stay as they were, and what later name
        // edits make of the typed text.
        model.typedInto(std::string(field), display->text().toStdString());
        return QStringLiteral("%1: typed '9x'").arg(display->objectName());
    }

    Form1Fixture& f;
    std::mt19937 random;
    reference::Screen model;
    // Empty as long as the name fields hold what they should. It is never cleared, so once set,
    // every later mismatch() returns it.
    QString fieldProblem;
};

} // namespace

void TestUnit1Soak::randomEditsKeepEveryFigureRight()
{
    const std::uint32_t seed = qEnvironmentVariableIsSet("SARVELO_SOAK_SEED")
                                   ? qEnvironmentVariableIntValue("SARVELO_SOAK_SEED")
                                   : std::random_device{}();
    const int edits = qEnvironmentVariableIsSet("SARVELO_SOAK_EDITS")
                          ? qEnvironmentVariableIntValue("SARVELO_SOAK_EDITS")
                          : 10000;
    qInfo("seed %u, %d edits", seed, edits);

    // Declared before the editor, which refers to it, and so destroyed after it.
    Form1Fixture f;
    QVERIFY(f.Ready());
    Editor editor(f, seed);
    std::deque<QString> recent;
    for (int n = 1; n <= edits; ++n) {
        // Stored before the check, so the edit that failed is the last line of the report. Older
        // edits drop out beyond twelve, which keeps the report short in a long run.
        recent.push_back(editor.edit());
        if (recent.size() > 12)
            recent.pop_front();
        const QString mismatch = editor.mismatch();
        if (!mismatch.isEmpty()) {
            QStringList report{
                QStringLiteral("seed %1, edit %2: %3").arg(seed).arg(n).arg(mismatch),
                QStringLiteral("the edits that led there:")};
            for (const QString& step : recent)
                report << QStringLiteral("  ") + step;
            QFAIL(qPrintable(report.join(QLatin1Char('\n'))));
        }
    }
    QCOMPARE(f.guard.Unexpected(), 0);
}

SARVELO_TEST_MAIN(TestUnit1Soak)
#include "tst_unit1_soak.moc"
