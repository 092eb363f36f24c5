// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
// The command's figures are the window's: every pair of names goes whole into
// a fresh window, the first name pasted into Edit1 and then the surname into
// Edit2, and all of the pairs go through sarvelo-figures at once; every
// display field must hold exactly the command's text for it.
#include "form1fixture.h"
#include "namefigures.h"
#include "tdefaults.h"
#include "testmain.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <utility>
#include <vector>

namespace
{

// The names of the core's tests, and what the window must survive: letters
// with their marks decomposed, look-alikes that a case mapping would turn
// into Latin letters, names without a letter that has a value, and lists
// longer than the typing limit (each letter writes two characters).
std::vector<QString> Names()
{
    return {
        QStringLiteral("Jan"),
        QStringLiteral("Novak"),
        QStringLiteral("JAN"),
        QStringLiteral("jan"),
        QStringLiteral("Jana"),
        QStringLiteral("N"),
        QStringLiteral("Anna-Mária"),
        QStringLiteral("Ľubica"),
        QStringLiteral("Ďurica"),
        QStringLiteral(" Jan"),
        QStringLiteral("Šimon"),
        QStringLiteral("Žofia"),
        QStringLiteral("Ondrej"),
        QStringLiteral("Zuzana"),
        QStringLiteral("ÄÖÜäöü"),
        QString(30, QLatin1Char('Z')) + QLatin1Char('a'),
        QStringLiteral("Hohenzollern-Sigmaringen"),
        QStringLiteral("Jan\nMária"),
        // Decomposed.
        QStringLiteral("L\u030Cubica"),
        QStringLiteral("Ja\u0301n"),
        QStringLiteral("A\u030A"),
        QStringLiteral("Za\u0301\u0308\u0323k"),
        QStringLiteral("Jana\u0301"),
        // Case-mapping traps.
        QStringLiteral("\u212Aelvin"),
        QStringLiteral("ßa"),
        QStringLiteral("\u0131\u0130i"),
        QStringLiteral("\uFB01a"),
        QStringLiteral("\uFF2A\uFF41\uFF4E"),
        QStringLiteral("\U0001D400bc"),
        // Letterless.
        QString(),
        QStringLiteral("12 34"),
        QStringLiteral("-'."),
        QStringLiteral("Ďž"),
        QStringLiteral("\U0001F600"),
        // Lists longer than the limit, the longest a paste keeps whole.
        QString(FieldLengthLimit / 2 + 1, QLatin1Char('j')),
        QString(FieldLengthLimit, QLatin1Char('z')),
    };
}

// Each name as the first name and as the surname, beside itself and others.
std::vector<std::pair<QString, QString>> Pairs()
{
    const std::vector<QString> names = Names();
    std::vector<std::pair<QString, QString>> pairs;
    for (std::size_t i = 0; i < names.size(); ++i)
        for (const std::size_t step : {0, 1, 7})
            pairs.emplace_back(names[i], names[(i + step) % names.size()]);
    return pairs;
}

QByteArray CsvField(const QString& text)
{
    QByteArray field = text.toUtf8();
    field.replace('"', "\"\"");
    return '"' + field + '"';
}

} // namespace

class TestUnit1Figures : public QObject
{
    Q_OBJECT

private slots:
    void commandShowsWhatTheWindowShows();
};

void TestUnit1Figures::commandShowsWhatTheWindowShows()
{
    const auto pairs = Pairs();
    QByteArray csv;
    for (const auto& [firstName, surname] : pairs)
        csv += CsvField(firstName) + ',' + CsvField(surname) + "\r\n";

    QString program = QStringLiteral(SARVELO_FIGURES_COMMAND);
#ifdef _WIN32
    // The build's Unix path, as Wine reaches it.
    if (program.startsWith(QLatin1Char('/')))
        program.prepend(QStringLiteral("Z:"));
#endif
    QProcess command;
    command.start(program, {QStringLiteral("--input"), QStringLiteral("-"),
                            QStringLiteral("--format"), QStringLiteral("jsonl")});
    QVERIFY2(command.waitForStarted(60000), "sarvelo-figures never started");
    command.write(csv);
    command.closeWriteChannel();
    QVERIFY2(command.waitForFinished(120000), "sarvelo-figures never finished");
    QCOMPARE(command.readAllStandardError(), QByteArray());
    QCOMPARE(command.exitCode(), 0);
    const QList<QByteArray> lines = command.readAllStandardOutput().split('\n');
    QCOMPARE(lines.size(), qsizetype(pairs.size()) + 1);

    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const auto& [firstName, surname] = pairs[i];
        const QJsonObject record = QJsonDocument::fromJson(lines[qsizetype(i)]).object();
        Form1Fixture window;
        QVERIFY(window.Ready());
        window.Paste("Edit1", firstName);
        window.Paste("Edit2", surname);
        // Whole: nothing was cut.
        QCOMPARE(window.Edit("Edit1")->text(), firstName);
        QCOMPARE(window.Edit("Edit2")->text(), surname);
        for (const TFigureColumn& column : FigureColumns) {
            const QString field = QString::fromLatin1(DisplayFieldName(column.Field).data());
            const QString shown = window.Edit(DisplayFieldName(column.Field))->text();
            const QString written =
                record.value(QString::fromLatin1(column.Column.data())).toString();
            if (shown != written)
                QFAIL(qPrintable(QStringLiteral("record %1 (%2 %3), %4: the window shows '%5', "
                                                "the command wrote '%6'")
                                     .arg(i + 1)
                                     .arg(firstName.left(40), surname.left(40), field,
                                          shown.left(60), written.left(60))));
        }
        QCOMPARE(window.guard.Unexpected(), 0);
    }
}

SARVELO_TEST_MAIN(TestUnit1Figures)
#include "tst_unit1_figures.moc"
