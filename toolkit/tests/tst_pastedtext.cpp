// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "pastedtext.h"

#include <QTest>

#include <optional>

// What the clipboard readers share: which MIME types they take for UTF-8
// text, and how an owner's text is cut to the space left in the field.
class TestPastedText : public QObject
{
    Q_OBJECT

private slots:
    void everySpellingOfUtf8TextIsTaken_data();
    void everySpellingOfUtf8TextIsTaken();
    void anOwnersTextIsCutAtWholeCharacters_data();
    void anOwnersTextIsCutAtWholeCharacters();
};

void TestPastedText::everySpellingOfUtf8TextIsTaken_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<int>("rank"); // -1: not taken
    QTest::newRow("lowercase") << QByteArray("text/plain;charset=utf-8") << 0;
    QTest::newRow("capitals") << QByteArray("text/plain;charset=UTF-8") << 0;
    QTest::newRow("all capitals") << QByteArray("TEXT/PLAIN;CHARSET=UTF-8") << 0;
    QTest::newRow("blank and quotes") << QByteArray("text/plain; charset=\"utf-8\"") << 0;
    QTest::newRow("utf8 without hyphen") << QByteArray("text/plain;charset=utf8") << 0;
    QTest::newRow("another parameter first")
        << QByteArray("text/plain;format=flowed;charset=UTF-8") << 0;
    QTest::newRow("X11's") << QByteArray("UTF8_STRING") << 1;
    QTest::newRow("plain") << QByteArray("text/plain") << 2;
    QTest::newRow("plain with another parameter") << QByteArray("text/plain;format=flowed") << 2;
    QTest::newRow("another charset") << QByteArray("text/plain;charset=iso-8859-1") << -1;
    QTest::newRow("UTF-16") << QByteArray("text/plain;charset=utf-16") << -1;
    QTest::newRow("HTML") << QByteArray("text/html") << -1;
    QTest::newRow("a longer subtype") << QByteArray("text/plainer") << -1;
    QTest::newRow("X11's Latin-1") << QByteArray("STRING") << -1;
    QTest::newRow("empty") << QByteArray() << -1;
}

void TestPastedText::everySpellingOfUtf8TextIsTaken()
{
    QFETCH(QByteArray, type);
    QFETCH(int, rank);
    const std::optional<int> taken = Utf8TextRank(std::string_view(type.data(), type.size()));
    QCOMPARE(taken.value_or(-1), rank);
}

void TestPastedText::anOwnersTextIsCutAtWholeCharacters_data()
{
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<qsizetype>("space");
    QTest::addColumn<QString>("kept");
    QTest::newRow("fits") << QByteArray("Jan") << qsizetype(5) << QStringLiteral("Jan");
    QTest::newRow("cut") << QByteArray("Novak") << qsizetype(3) << QStringLiteral("Nov");
    QTest::newRow("a pair across the limit")
        << QByteArray("ab\xF0\x9F\x98\x80") << qsizetype(3) << QStringLiteral("ab");
    QTest::newRow("a pair within")
        << QByteArray("a\xF0\x9F\x98\x80") << qsizetype(3) << QStringLiteral("a\U0001F600");
    QTest::newRow("NUL and line breaks kept")
        << QByteArray("J\0a\r\nn", 6) << qsizetype(6) << QString::fromUtf8("J\0a\r\nn", 6);
    QTest::newRow("invalid bytes each a character")
        << QByteArray("\xFF\xFE"
                      "a")
        << qsizetype(2) << QStringLiteral("\uFFFD\uFFFD");
    // A reader that stopped inside a run of stray continuation bytes keeps
    // what fits before them, not less.
    QTest::newRow("stray continuation bytes at the cut")
        << QByteArray("ab") + QByteArray(20, '\x80') << qsizetype(4)
        << QStringLiteral("ab\uFFFD\uFFFD");
    // A whole character right before stray continuation bytes at the cut is
    // no incomplete one: a pair that does not fit is dropped, not garbled.
    QTest::newRow("a pair before stray continuation bytes at the cut")
        << QByteArray("\xF0\x9F\x9C\x9F\x9C\x80\x80") << qsizetype(1) << QString();
    QTest::newRow("a pair that fits before stray continuation bytes at the cut")
        << QByteArray("\xF0\x9F\x9C\x9F\x9C\x80\x80\x80\x80\x80\x80") << qsizetype(2)
        << QStringLiteral("\U0001F71F");
    QTest::newRow("an incomplete character at the cut")
        << QByteArray("Jan\xF0\x9F\x98\x80") + QByteArray(20, 'a') << qsizetype(3)
        << QStringLiteral("Jan");
}

void TestPastedText::anOwnersTextIsCutAtWholeCharacters()
{
    QFETCH(QByteArray, utf8);
    QFETCH(qsizetype, space);
    QFETCH(QString, kept);
    // As a reader cuts it: only as many bytes as the space can need.
    const std::uint32_t wanted = Utf8BytesFor(space);
    QCOMPARE(StartOfUtf8(utf8.left(wanted), wanted, space), kept);
    // And as Windows hands it over, in UTF-16, where a text ends at its
    // first NUL.
    const QString whole = QString::fromUtf8(utf8);
    const std::u16string units = whole.toStdU16String() + u'\0';
    QCOMPARE(StartOfUtf16(units.data(), static_cast<qsizetype>(units.size()), space),
             kept.left(kept.indexOf(QChar(u'\0'))));
}

QTEST_APPLESS_MAIN(TestPastedText)
#include "tst_pastedtext.moc"
