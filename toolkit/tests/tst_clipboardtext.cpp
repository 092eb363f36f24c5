// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers

// Pastes from other programs into a field, through the window system's own
// clipboard (X11, Wayland, Windows): read only as far as the field keeps it,
// within one deadline however the owner behaves, and told in the clipboard's
// log when that is asked for.

#include "clipboardlog.h"
#include "modaldialogguard.h"
#include "tdefaults.h"
#include "testform.h"
#include "testmain.h"
#include "windowsystemkind.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <utility>

class TestClipboardText : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void anotherProgramsLongClipboardGivesOnlyWhatFits_data();
    void anotherProgramsLongClipboardGivesOnlyWhatFits();
    void aTricklingClipboardOwnerHoldsTheWindowAtMostFiveSeconds_data();
    void aTricklingClipboardOwnerHoldsTheWindowAtMostFiveSeconds();
    void chunksOutOfOrderArePassedOver();
    void theLogTellsWhatBecameOfAPaste_data();
    void theLogTellsWhatBecameOfAPaste();

private:
    std::unique_ptr<TestForm> form;
    std::unique_ptr<ModalDialogGuard> guard;
};

void TestClipboardText::init()
{
    guard = std::make_unique<ModalDialogGuard>();
    form = std::make_unique<TestForm>();
    ShowActive(*form);
}

void TestClipboardText::cleanup()
{
    form.reset();
    QCOMPARE(guard->Unexpected(), 0);
    guard.reset();
}

namespace
{

// The command that makes another program own the clipboard, or the
// selection, with the text on its standard input: xclip on X11 and wl-copy
// on Wayland, which leave it owning when they end, and on Windows a program
// of the tests' own, which owns the clipboard for as long as it runs; none
// where the platform has no such program, or no selection. The primary
// selection, and text under a MIME type of the test's choosing, are owned on
// Wayland by the tests' own owner, which takes either also where the
// compositor's data control has no primary selection (KWin) or there is no
// data control at all (mutter), and offers the text under that type alone
// (wl-copy offers text under every usual type).
QStringList clipboardOwnerCommand(QClipboard::Mode mode = QClipboard::Clipboard,
                                  const QString& type = {})
{
    const WindowSystemKind windowSystem = RunningWindowSystemKind();
    const bool selection = mode == QClipboard::Selection;
    if (selection && !QApplication::clipboard()->supportsSelection())
        return {};
    if (windowSystem == WindowSystemKind::Wayland) {
        if (!selection && type.isEmpty())
            return {QStandardPaths::findExecutable(QStringLiteral("wl-copy"))};
#ifdef SARVELO_WAYLAND_TRICKLE_OWNER
        QStringList command = {QStringLiteral(SARVELO_WAYLAND_TRICKLE_OWNER), QStringLiteral("0"),
                               QStringLiteral("0")};
        if (selection)
            command << QStringLiteral("primary");
        if (!type.isEmpty())
            command << QStringLiteral("--type") << type;
        return command;
#else
        return {};
#endif
    }
    if (!type.isEmpty())
        return {};
    if (windowSystem == WindowSystemKind::X11)
        return {QStandardPaths::findExecutable(QStringLiteral("xclip")),
                QStringLiteral("-selection"),
                selection ? QStringLiteral("primary") : QStringLiteral("clipboard")};
    if (windowSystem == WindowSystemKind::Windows && !selection)
        return {QCoreApplication::applicationDirPath() +
                QStringLiteral("/windowsclipboardowner.exe")};
    return {};
}

// Whether the owner is one of the tests' own, which says when it owns the
// clipboard and owns it for as long as it runs.
bool ownerOfTheTests(const QStringList& command)
{
    return !command.isEmpty() && !command.first().endsWith(QLatin1String("wl-copy")) &&
           !command.first().endsWith(QLatin1String("xclip"));
}

// Another program that owns the clipboard, ended with the test if it still
// runs then.
class ClipboardOwner
{
public:
    ClipboardOwner() = default;
    ClipboardOwner(const ClipboardOwner&) = delete;
    ClipboardOwner& operator=(const ClipboardOwner&) = delete;
    ~ClipboardOwner()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }

    QProcess process;
};

// Whether the program itself owns the clipboard, or the selection.
bool ownsIt(QClipboard::Mode mode)
{
    const QClipboard* clipboard = QApplication::clipboard();
    return mode == QClipboard::Clipboard ? clipboard->ownsClipboard() : clipboard->ownsSelection();
}

// Has another program take the clipboard (or the selection) with `text`.
// The owner's first process may end before the one it leaves behind takes
// it: Qt's notice of the new owner says when it has.
void ownClipboard(const QString& text, ClipboardOwner& owner,
                  QClipboard::Mode mode = QClipboard::Clipboard, const QString& type = {})
{
    const QStringList command = clipboardOwnerCommand(mode, type);
    QVERIFY2(!command.isEmpty() && !command.first().isEmpty(),
             "a program that owns the clipboard is needed (xclip, wl-copy)");
    QSignalSpy ownerChanged(QApplication::clipboard(), &QClipboard::changed);
    owner.process.start(command.first(), command.mid(1));
    QVERIFY(owner.process.waitForStarted());
    owner.process.write(text.toUtf8());
    owner.process.closeWriteChannel();
    if (ownerOfTheTests(command)) {
        QTRY_VERIFY_WITH_TIMEOUT(
            owner.process.canReadLine() || owner.process.state() == QProcess::NotRunning, 20000);
        QCOMPARE(owner.process.readLine().trimmed(), QByteArray("owning"));
    } else {
        QVERIFY(owner.process.waitForFinished());
    }
    const auto changed = [&ownerChanged, mode] {
        return std::any_of(ownerChanged.cbegin(), ownerChanged.cend(), [mode](const auto& args) {
            return args.at(0).template value<QClipboard::Mode>() == mode;
        });
    };
    QTRY_VERIFY(changed());
    QVERIFY(!ownsIt(mode));
}

// Pastes the clipboard with Ctrl+V, or the selection with the middle button
// at the end of the field's text.
void paste(TEdit* edit, QClipboard::Mode mode)
{
    if (mode == QClipboard::Clipboard)
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    else
        QTest::mouseClick(edit, Qt::MiddleButton, Qt::NoModifier,
                          QPoint(edit->width() - 4, edit->height() / 2));
}

// The two things another program may own: the clipboard, and the selection
// that the middle button pastes; each with the text under the owner's usual
// MIME type, and, where the owner can choose it, under other spellings of
// UTF-8 text, each of which is read as far as the field keeps it.
void addModesAndTypes()
{
    QTest::addColumn<QClipboard::Mode>("mode");
    QTest::addColumn<QString>("type");
    for (const auto& [name, mode] : {std::pair("clipboard", QClipboard::Clipboard),
                                     std::pair("selection", QClipboard::Selection)}) {
        QTest::newRow(name) << mode << QString();
        for (const char* type : {"text/plain;charset=UTF-8", "text/plain"})
            QTest::addRow("%s, %s", name, type) << mode << QString::fromLatin1(type);
    }
}

} // namespace

void TestClipboardText::anotherProgramsLongClipboardGivesOnlyWhatFits_data()
{
    addModesAndTypes();
}

void TestClipboardText::anotherProgramsLongClipboardGivesOnlyWhatFits()
{
    QFETCH(QClipboard::Mode, mode);
    QFETCH(QString, type);
    if (clipboardOwnerCommand(mode, type).isEmpty())
        QSKIP("no other program to own it so on this platform");

    // Offered in chunks (well over what an X request or a pipe carries), with
    // a surrogate pair across the field's limit and a Slovak letter before it.
    const QString fits = QStringLiteral("Ľ") + QString(FieldLengthLimit - 3 - 2, QLatin1Char('a'));
    const QString offered =
        fits + QStringLiteral("\U0001F600") + QString(3000000, QLatin1Char('b'));
    ClipboardOwner owner;
    ownClipboard(offered, owner, mode, type);
    if (QTest::currentTestFailed())
        return;
    QTest::keyClicks(form->edit, QStringLiteral("Jan"));
    form->changes = 0;
    paste(form->edit, mode);
    QCOMPARE(form->changes, 1);
    QCOMPARE(form->edit->text(), QStringLiteral("Jan") + fits);

    // The owner is let finish its transfer and serves the next paste at
    // once; with the whole field replaced, the pair fits. (Selecting the
    // field would make its text the selection.)
    if (mode == QClipboard::Clipboard) {
        form->edit->selectAll();
        paste(form->edit, mode);
        QCOMPARE(form->edit->text(), fits + QStringLiteral("\U0001F600bb"));
    }

    // A new owner right after a long transfer.
    ClipboardOwner next;
    ownClipboard(QStringLiteral("ko"), next, mode);
    if (QTest::currentTestFailed())
        return;
    form->edit->clear();
    paste(form->edit, mode);
    QCOMPARE(form->edit->text(), QStringLiteral("ko"));
}

namespace
{

// Counts the paint events of a widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The test's own clipboard owner that holds back its text on this platform,
// with its arguments, if any: on X11 and Wayland one that sends a byte every
// 0.9 seconds, twelve of them (on Wayland under the MIME type given, if
// any); on Windows, where an owner hands over its text in one block, one
// that renders its text only 8 seconds after it is asked. A paste that
// waited for either would hold the window eight seconds or more.
QStringList tricklingOwner(QClipboard::Mode mode, const QString& type)
{
    const WindowSystemKind windowSystem = RunningWindowSystemKind();
    QStringList bytesApart = {QStringLiteral("12"), QStringLiteral("900")};
    if (mode == QClipboard::Selection) {
        if (!QApplication::clipboard()->supportsSelection())
            return {};
        bytesApart << QStringLiteral("primary");
    }
#ifdef SARVELO_TRICKLE_OWNER
    if (windowSystem == WindowSystemKind::X11 && type.isEmpty())
        return QStringList{QStringLiteral(SARVELO_TRICKLE_OWNER)} + bytesApart;
#endif
#ifdef SARVELO_WAYLAND_TRICKLE_OWNER
    if (windowSystem == WindowSystemKind::Wayland) {
        if (!type.isEmpty())
            bytesApart << QStringLiteral("--type") << type;
        return QStringList{QStringLiteral(SARVELO_WAYLAND_TRICKLE_OWNER)} + bytesApart;
    }
#endif
    if (windowSystem == WindowSystemKind::Windows && mode == QClipboard::Clipboard &&
        type.isEmpty())
        return clipboardOwnerCommand() +
               QStringList{QStringLiteral("--render-after"), QStringLiteral("8000")};
    return {};
}

} // namespace

void TestClipboardText::aTricklingClipboardOwnerHoldsTheWindowAtMostFiveSeconds_data()
{
    addModesAndTypes();
}

void TestClipboardText::aTricklingClipboardOwnerHoldsTheWindowAtMostFiveSeconds()
{
    QFETCH(QClipboard::Mode, mode);
    QFETCH(QString, type);
    QStringList trickling = tricklingOwner(mode, type);
    if (trickling.isEmpty())
        QSKIP("no owner of the tests' own that holds back its text here");

    // A paste that waited for the owner (Qt's Wayland clipboard waits a
    // second for each next byte) would insert "xxxxxxxxxxxx".
    QProcess trickler;
    // An owner that gives up says why on its standard error.
    trickler.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    trickler.start(trickling.takeFirst(), trickling);
    QVERIFY(trickler.waitForStarted());
    // The Windows owner renders the text it is given.
    trickler.write("xxxxxxxxxxxx");
    trickler.closeWriteChannel();
    QTRY_VERIFY2_WITH_TIMEOUT(trickler.canReadLine() || trickler.state() == QProcess::NotRunning,
                              "the trickling owner never said it owns the clipboard",
                              activationTimeoutMs);
    QCOMPARE(trickler.readLine().trimmed(), QByteArray("owning"));
    QTRY_VERIFY(!ownsIt(mode));
    // A Wayland owner takes the keyboard for a moment to take the clipboard.
    QTRY_VERIFY_WITH_TIMEOUT(form->isActiveWindow(), activationTimeoutMs);

    QTest::keyClicks(form->edit, QStringLiteral("Jan"));
    form->changes = 0;
    auto* counter = new PaintCounter(form->edit);
    // A timer of the test's own, gone with it, which the paste must not hold up.
    bool timerRan = false;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, [&timerRan] { timerRan = true; });
    timer.start(0);
    QElapsedTimer held;
    held.start();
    paste(form->edit, mode);
    const qint64 heldMs = held.elapsed();
    QVERIFY2(heldMs < 6000,
             qPrintable(QStringLiteral("the paste held the window %1 ms").arg(heldMs)));
    // Given up, not cut short: nothing of the transfer went in.
    QCOMPARE(form->edit->text(), QStringLiteral("Jan"));
    QCOMPARE(form->changes, 0);
    // The window takes its events again at once.
    QTRY_VERIFY_WITH_TIMEOUT(timerRan, 500);
    const int paints = counter->paints;
    form->edit->update();
    QTRY_VERIFY_WITH_TIMEOUT(counter->paints > paints, 500);
    // Asked again while it still renders, the late Windows owner is not
    // waited for once more.
    if (RunningWindowSystemKind() == WindowSystemKind::Windows) {
        held.restart();
        paste(form->edit, mode);
        QVERIFY2(held.elapsed() < 1000,
                 qPrintable(
                     QStringLiteral("the paste again held the window %1 ms").arg(held.elapsed())));
        QCOMPARE(form->edit->text(), QStringLiteral("Jan"));
    }

    // The next owner serves the next paste at once, while the trickler may
    // still be sending to the paste it gave up. Nothing of the paste holds
    // the clipboard meanwhile: the Windows owner, still rendering, has not
    // rendered when the next one has taken the clipboard.
    ClipboardOwner next;
    ownClipboard(QStringLiteral("ko"), next, mode);
    if (QTest::currentTestFailed())
        return;
    QByteArray said = trickler.readAll();
    QVERIFY2(!said.contains("rendered"),
             "the clipboard was held open until the late owner rendered");
    // The trickler is done before the next paste. X11's and Wayland's end
    // once another program has taken the clipboard; Windows', busy rendering
    // when the next took it, renders at last, and its late text must not
    // take the next owner's place.
    if (RunningWindowSystemKind() == WindowSystemKind::Windows)
        QTRY_VERIFY_WITH_TIMEOUT((said += trickler.readAll()).contains("rendered"), 10000);
    else
        QTRY_VERIFY(trickler.state() == QProcess::NotRunning);
    // A compositor that activated the window again meanwhile had the field
    // select its text; the paste goes after it.
    QTRY_VERIFY_WITH_TIMEOUT(form->isActiveWindow(), activationTimeoutMs);
    form->edit->end(false);
    held.restart();
    paste(form->edit, mode);
    QVERIFY(held.elapsed() < 2000);
    QCOMPARE(form->edit->text(), QStringLiteral("Janko"));
}

namespace
{

// Starts one of the tests' own owners with `text` and waits until it says it
// owns the clipboard, which the program then no longer does.
void startOwner(QProcess& owner, QStringList command, const QByteArray& text)
{
    owner.start(command.takeFirst(), command);
    QVERIFY(owner.waitForStarted());
    owner.write(text);
    owner.closeWriteChannel();
    QTRY_VERIFY2_WITH_TIMEOUT(owner.canReadLine() || owner.state() == QProcess::NotRunning,
                              "the owner never said it owns the clipboard", activationTimeoutMs);
    QCOMPARE(owner.readLine().trimmed(), QByteArray("owning"));
    QTRY_VERIFY(!ownsIt(QClipboard::Clipboard));
    // A Wayland owner takes the keyboard for a moment to take the clipboard.
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow(), activationTimeoutMs);
}

} // namespace

void TestClipboardText::chunksOutOfOrderArePassedOver()
{
#ifdef SARVELO_TRICKLE_OWNER
    if (RunningWindowSystemKind() != WindowSystemKind::X11)
        QSKIP("incremental transfers are X11's");
    // Before each of its chunks, the owner tells of a new one dated before
    // the deletion that asked for it: a reader that took that notice would
    // find no chunk there yet, and end the transfer with what it had.
    ClipboardOwner owner;
    startOwner(owner.process,
               {QStringLiteral(SARVELO_TRICKLE_OWNER), QStringLiteral("6"), QStringLiteral("50"),
                QStringLiteral("out-of-order")},
               {});
    if (QTest::currentTestFailed())
        return;
    QTest::keyClicks(form->edit, QStringLiteral("Jan"));
    form->changes = 0;
    paste(form->edit, QClipboard::Clipboard);
    QCOMPARE(form->edit->text(), QStringLiteral("Janxxxxxx"));
    QCOMPARE(form->changes, 1);
#else
    QSKIP("no X11 owner of the tests' own in this build");
#endif
}

namespace
{

// The messages of the clipboard's log while this lives, asked for by the
// rule that QT_LOGGING_RULES gives.
class ClipboardLogCapture
{
public:
    ClipboardLogCapture()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("sarvelo.clipboard.debug=true"));
        previous = qInstallMessageHandler(&ClipboardLogCapture::take);
    }
    ~ClipboardLogCapture()
    {
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules({});
        said().clear();
    }
    ClipboardLogCapture(const ClipboardLogCapture&) = delete;
    ClipboardLogCapture& operator=(const ClipboardLogCapture&) = delete;

    static QStringList& said()
    {
        static QStringList messages;
        return messages;
    }

private:
    static void take(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        if (context.category && qstrcmp(context.category, ClipboardLog().categoryName()) == 0)
            said() << message;
    }

    QtMessageHandler previous = nullptr;
};

// An owner of the tests' own whose text the reader cannot paste: none at
// all ("nothing"), or text in Latin-1 only ("latin1"), which Qt's clipboard
// reads; none where there is no such owner.
QStringList unreadableOwner(const QString& offers)
{
    [[maybe_unused]] const WindowSystemKind windowSystem = RunningWindowSystemKind();
    [[maybe_unused]] const bool latin1 = offers == QLatin1String("latin1");
#ifdef SARVELO_TRICKLE_OWNER
    // Three chunks at once.
    if (windowSystem == WindowSystemKind::X11)
        return QStringList{QStringLiteral(SARVELO_TRICKLE_OWNER),
                           latin1 ? QStringLiteral("3") : QStringLiteral("0"),
                           QStringLiteral("0")} +
               (latin1 ? QStringList{QStringLiteral("--type"), QStringLiteral("STRING")}
                       : QStringList{});
#endif
#ifdef SARVELO_WAYLAND_TRICKLE_OWNER
    // The text on its standard input.
    if (windowSystem == WindowSystemKind::Wayland)
        return QStringList{QStringLiteral(SARVELO_WAYLAND_TRICKLE_OWNER), QStringLiteral("0"),
                           QStringLiteral("0")} +
               (latin1 ? QStringList{QStringLiteral("--type"),
                                     QStringLiteral("text/plain;charset=iso-8859-1")}
                       : QStringList{});
#endif
    return {};
}

} // namespace

void TestClipboardText::theLogTellsWhatBecameOfAPaste_data()
{
    QTest::addColumn<QString>("offers");
    QTest::addColumn<QString>("told");
    QTest::newRow("an owner that holds back its text") << "trickle"
                                                       << "deadline";
    QTest::newRow("an owner that sends nothing") << "nothing"
                                                 << "sent nothing";
    QTest::newRow("an owner without UTF-8 text") << "latin1"
                                                 << "Qt's clipboard reads it";
}

void TestClipboardText::theLogTellsWhatBecameOfAPaste()
{
    QFETCH(QString, offers);
    QFETCH(QString, told);
    // Silent unless asked for, its debug messages included.
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
        QVERIFY(!ClipboardLog().isDebugEnabled());
    const bool trickle = offers == QLatin1String("trickle");
    const QStringList command =
        trickle ? tricklingOwner(QClipboard::Clipboard, {}) : unreadableOwner(offers);
    if (command.isEmpty() || command.first().isEmpty())
        QSKIP("no owner that offers so on this platform");
    ClipboardOwner owner;
    startOwner(owner.process, command, offers == QLatin1String("nothing") ? "" : "xxxxxxxxxxxx");
    if (QTest::currentTestFailed())
        return;

    const ClipboardLogCapture log;
    paste(form->edit, QClipboard::Clipboard);
    const QStringList said = ClipboardLogCapture::said();
    QVERIFY2(std::any_of(said.cbegin(), said.cend(),
                         [&told](const QString& message) { return message.contains(told); }),
             qPrintable(QStringLiteral("the log never said \"%1\", only: %2")
                            .arg(told, said.join(QStringLiteral(" | ")))));
}

SARVELO_TEST_MAIN(TestClipboardText)
#include "tst_clipboardtext.moc"
