// A long seeded run of random edits of both name fields and of the display
// fields through the real window, checking all fifteen display fields after
// every edit against the reference model. Set SARVELO_SOAK_SEED to replay a
// run, SARVELO_SOAK_EDITS to change its length.
#include "../../numerology/tests/referencemodel.h"
#include "form1fixture.h"
#include "testmain.h"

#include <QSignalSpy>

#include <deque>
#include <random>

class TestUnit1Soak : public QObject
{
    Q_OBJECT

private slots:
    void randomEditsKeepEveryFigureRight();
};

namespace
{

class Editor
{
public:
    Editor(Form1Fixture& fixture, std::uint32_t seed) : f(fixture), random(seed) {}

    // One random edit; returns what it did, for the failure report.
    QString edit()
    {
        if (pick(8) == 7)
            return typeIntoDisplayField();
        const bool firstName = pick(2) == 0;
        TEdit* name = f.Edit(firstName ? "Edit1" : "Edit2");
        QSignalSpy changes(name, &QLineEdit::textChanged);
        const QString what = editName(name);
        for (const QList<QVariant>& change : changes) {
            const QList<uint> codePoints = change.at(0).toString().toUcs4();
            model.edited(firstName, std::u32string(codePoints.begin(), codePoints.end()));
        }
        return QStringLiteral("%1: %2").arg(name->objectName(), what);
    }

    // The first display field that differs from the model, or an empty text.
    QString mismatch() const
    {
        const auto& expected = model.fieldTexts();
        for (const char* field : DisplayFields) {
            const auto want = expected.find(field);
            const QString shown = f.Edit(field)->text();
            const QString wanted =
                want == expected.end() ? QString() : QString::fromStdString(want->second);
            if (shown != wanted)
                return QStringLiteral("%1 shows '%2', expected '%3'").arg(field, shown, wanted);
        }
        return {};
    }

private:
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }

    QString randomText()
    {
        static const QStringList pieces{
            "a",      "J", "n", "Z", "k",          "á",      "ä", "Ľ",      "š", "ž", "\u0301",
            "\u030C", "1", " ", "-", "\U0001F600", "\u212A", "ß", "\uFF21", "x", "Q", "ô"};
        QString text;
        for (int n = pick(6) + 1; n > 0; --n)
            text += pieces[pick(static_cast<int>(pieces.size()))];
        return text;
    }

    void selectRange(TEdit* name)
    {
        const int size = static_cast<int>(name->text().size());
        const int start = pick(size + 1);
        name->setSelection(start, pick(size - start + 1));
    }

    QString editName(TEdit* name)
    {
        name->setFocus();
        if (name->text().size() > 120) {
            QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(name, Qt::Key_Delete);
            return QStringLiteral("select all, delete");
        }
        switch (pick(7)) {
        case 0: {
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
        const char* field = std::data(DisplayFields)[pick(DisplayFieldCount)];
        TEdit* display = f.Edit(field);
        display->setFocus();
        QTest::keyClicks(display, QStringLiteral("9x"));
        model.typedInto(field, display->text().toStdString());
        return QStringLiteral("%1: typed '9x'").arg(field);
    }

    Form1Fixture& f;
    std::mt19937 random;
    reference::Screen model;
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

    Form1Fixture f;
    QVERIFY(f.Ready());
    Editor editor(f, seed);
    std::deque<QString> recent;
    for (int n = 1; n <= edits; ++n) {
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
