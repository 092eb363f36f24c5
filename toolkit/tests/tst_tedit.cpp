// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "modaldialogguard.h"
#include "tdefaults.h"
#include "testform.h"
#include "testmain.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <utility>

class TestTEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyUserChangeNotifiesOnce_data();
    void everyUserChangeNotifiesOnce();
    void textIsReadAsCodePoints();
    void programTextIsNeverCutButTypingIsLimited();
    void everyWayInKeepsOnlyWhatFits_data();
    void everyWayInKeepsOnlyWhatFits();
    void aCutPasteIsOneUndoStep();
    void anotherProgramsLongClipboardGivesOnlyWhatFits_data();
    void anotherProgramsLongClipboardGivesOnlyWhatFits();
    void aTricklingClipboardOwnerHoldsTheWindowAtMostFiveSeconds_data();
    void aTricklingClipboardOwnerHoldsTheWindowAtMostFiveSeconds();
    void settingTheSameTextNotifiesNothing();
    void keyboardFocusSelectsAllAndAClickDoesNot();
    void returningToTheWindowKeepsTheCaret();

private:
    std::unique_ptr<TestForm> form;
    std::unique_ptr<ModalDialogGuard> guard;
};

// A window manager on a loaded machine can take seconds to activate a window.
constexpr int activationTimeoutMs = 20000;

void TestTEdit::init()
{
    guard = std::make_unique<ModalDialogGuard>();
    form = std::make_unique<TestForm>();
    form->Load();
    form->Show();
    QVERIFY2(QTest::qWaitForWindowActive(form.get(), activationTimeoutMs),
             "the form never became the active window");
    form->edit->setFocus();
}

void TestTEdit::cleanup()
{
    form.reset();
    QCOMPARE(guard->Unexpected(), 0);
    guard.reset();
}

using EditAction = std::function<void(TEdit*)>;
Q_DECLARE_METATYPE(EditAction)

void TestTEdit::everyUserChangeNotifiesOnce_data()
{
    QTest::addColumn<EditAction>("action");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("changes");

    const auto keys = [](const QString& text) {
        return EditAction([text](TEdit* edit) { QTest::keyClicks(edit, text); });
    };
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return EditAction([k, modifiers](TEdit* edit) { QTest::keyClick(edit, k, modifiers); });
    };
    QTest::newRow("typed character") << keys("a") << "Jana" << 1;
    QTest::newRow("backspace") << key(Qt::Key_Backspace) << "Ja" << 1;
    QTest::newRow("delete") << EditAction([](TEdit* edit) {
        edit->setCursorPosition(0);
        QTest::keyClick(edit, Qt::Key_Delete);
    }) << "an" << 1;
    QTest::newRow("cut") << EditAction([](TEdit* edit) {
        edit->setSelection(0, 2);
        QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    }) << "n" << 1;
    QTest::newRow("paste of a whole name") << EditAction([](TEdit* edit) {
        QApplication::clipboard()->setText(QStringLiteral("-Mária"));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }) << "Jan-Mária" << 1;
    QTest::newRow("undo") << key(Qt::Key_Z, Qt::ControlModifier) << "" << 1;
    // The undo before the redo is a change of its own.
    QTest::newRow("undo then redo") << EditAction([](TEdit* edit) {
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    }) << "Jan" << 2;
    QTest::newRow("select all and delete") << EditAction([](TEdit* edit) {
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
    }) << "" << 1;
    QTest::newRow("input method commit") << EditAction([](TEdit* edit) {
        QInputMethodEvent event;
        event.setCommitString(QStringLiteral("Ľ"));
        QApplication::sendEvent(edit, &event);
    }) << QStringLiteral("JanĽ") << 1;
    QTest::newRow("drop") << EditAction([](TEdit* edit) {
        QMimeData data;
        data.setText(QStringLiteral("ko"));
        const QPointF end(edit->width() - 4, edit->height() / 2.0);
        QDropEvent event(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Straight to the field: outside a real drag, the application
        // would not route a drop to any target.
        edit->event(&event);
    }) << "Janko" << 1;
}

void TestTEdit::everyUserChangeNotifiesOnce()
{
    QFETCH(EditAction, action);
    QFETCH(QString, expected);
    QFETCH(int, changes);

    QTest::keyClicks(form->edit, QStringLiteral("Jan"));
    QCOMPARE(form->changes, 3);
    form->changes = 0;

    action(form->edit);

    QCOMPARE(form->edit->text(), expected);
    QCOMPARE(form->changes, changes);
}

void TestTEdit::textIsReadAsCodePoints()
{
    // A surrogate pair is one character; a lone surrogate is one character too.
    QApplication::clipboard()->setText(QStringLiteral("a\U0001F600b") + QChar(0xD800) +
                                       QStringLiteral("c"));
    QTest::keyClick(form->edit, Qt::Key_V, Qt::ControlModifier);
    const std::u32string text = form->edit->Text();
    QCOMPARE(text.size(), std::size_t{5});
    QCOMPARE(text[1], U'\U0001F600');
    QCOMPARE(text[4], U'c');
}

void TestTEdit::programTextIsNeverCutButTypingIsLimited()
{
    // Twice the limit, as a full field's letter list is long.
    const auto longer = 2 * qsizetype{FieldLengthLimit};
    form->other->SetText(std::string(static_cast<std::size_t>(longer), '8'));
    QCOMPARE(form->other->text().size(), longer);

    QApplication::clipboard()->setText(QString(40000, QLatin1Char('z')));
    QTest::keyClick(form->edit, Qt::Key_V, Qt::ControlModifier);
    // The limit, in UTF-16 units, is Qt's own.
    QCOMPARE(form->edit->text().size(), qsizetype{32767});

    // A paste that passes the limit inside a surrogate pair keeps neither half.
    form->edit->clear();
    const QString allButOne(FieldLengthLimit - 1, QLatin1Char('a'));
    QApplication::clipboard()->setText(allButOne + QStringLiteral("\U0001F600b"));
    form->changes = 0;
    QTest::keyClick(form->edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form->changes, 1);
    QCOMPARE(form->edit->text(), allButOne);

    // A field holding more than the limit may shrink but not grow.
    QTest::keyClicks(form->other, QStringLiteral("9"));
    QCOMPARE(form->other->text().size(), longer);
    QTest::keyClick(form->other, Qt::Key_Backspace);
    QCOMPARE(form->other->text().size(), longer - 1);
}

void TestTEdit::everyWayInKeepsOnlyWhatFits_data()
{
    QTest::addColumn<EditAction>("insert");
    QTest::addColumn<bool>("needsSelection");
    // What undo leaves: a paste or a drop is a step of its own, while an input
    // method's text is typing, one step with what was typed before it.
    QTest::addColumn<QString>("undone");
    const auto pasteKey = [](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        return EditAction([key, modifiers](TEdit* edit) { QTest::keyClick(edit, key, modifiers); });
    };
    const QString jan = QStringLiteral("Jan");
    QTest::newRow("Ctrl+V") << pasteKey(Qt::Key_V, Qt::ControlModifier) << false << jan;
    QTest::newRow("Shift+Insert") << pasteKey(Qt::Key_Insert, Qt::ShiftModifier) << false << jan;
    QTest::newRow("context menu") << EditAction([](TEdit* edit) {
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(4, 4),
                                edit->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(edit, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
        QVERIFY(paste);
        paste->trigger();
        menu->close();
    }) << false << jan;
    QTest::newRow("middle button") << EditAction([](TEdit* edit) {
        QTest::mouseClick(edit, Qt::MiddleButton, Qt::NoModifier,
                          QPoint(edit->width() - 4, edit->height() / 2));
    }) << true << jan;
    QTest::newRow("drop") << EditAction([](TEdit* edit) {
        QMimeData data;
        data.setText(QApplication::clipboard()->text());
        const QPointF end(edit->width() - 4, edit->height() / 2.0);
        QDropEvent event(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        edit->event(&event);
    }) << false << jan;
    QTest::newRow("input method commit") << EditAction([](TEdit* edit) {
        QInputMethodEvent event;
        event.setCommitString(QApplication::clipboard()->text());
        QApplication::sendEvent(edit, &event);
    }) << false << QString();
}

void TestTEdit::everyWayInKeepsOnlyWhatFits()
{
    QFETCH(EditAction, insert);
    QFETCH(bool, needsSelection);
    QFETCH(QString, undone);
    if (needsSelection && !QApplication::clipboard()->supportsSelection())
        QSKIP("this platform has no selection to paste");
    // "Jan" leaves space for the a's and the high half of the pair; its low
    // half does not fit, so the pair is dropped whole.
    const QString as(FieldLengthLimit - 3 - 1, QLatin1Char('a'));
    const QString offered = as + QStringLiteral("\U0001F600") + QString(5000, 'b');
    QApplication::clipboard()->setText(offered);
    if (QApplication::clipboard()->supportsSelection())
        QApplication::clipboard()->setText(offered, QClipboard::Selection);
    QTest::keyClicks(form->edit, QStringLiteral("Jan"));
    form->changes = 0;

    insert(form->edit);
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(form->changes, 1);
    QCOMPARE(form->edit->text(), QStringLiteral("Jan") + as);
    QTest::keyClick(form->edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form->edit->text(), undone);
}

void TestTEdit::aCutPasteIsOneUndoStep()
{
    QTest::keyClicks(form->edit, QStringLiteral("Jan"));
    QTest::keyClick(form->edit, Qt::Key_A, Qt::ControlModifier);
    QApplication::clipboard()->setText(QString(40000, QLatin1Char('b')));
    QTest::keyClick(form->edit, Qt::Key_V, Qt::ControlModifier);
    const QString full(FieldLengthLimit, QLatin1Char('b'));
    QCOMPARE(form->edit->text(), full);
    QTest::keyClick(form->edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form->edit->text(), QStringLiteral("Jan"));
    QTest::keyClick(form->edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(form->edit->text(), full);

    // A paste into typing is a step of its own, apart from what was typed
    // before and after it.
    form->edit->clear();
    QTest::keyClicks(form->edit, QStringLiteral("Jan"));
    QApplication::clipboard()->setText(QStringLiteral("ko"));
    QTest::keyClick(form->edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(form->edit, QStringLiteral("va"));
    QTest::keyClick(form->edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form->edit->text(), QStringLiteral("Janko"));
    QTest::keyClick(form->edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form->edit->text(), QStringLiteral("Jan"));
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
    const QString platform = QGuiApplication::platformName();
    const bool selection = mode == QClipboard::Selection;
    if (selection && !QApplication::clipboard()->supportsSelection())
        return {};
    if (platform.startsWith(QLatin1String("wayland"))) {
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
    if (platform == QLatin1String("xcb"))
        return {QStandardPaths::findExecutable(QStringLiteral("xclip")),
                QStringLiteral("-selection"),
                selection ? QStringLiteral("primary") : QStringLiteral("clipboard")};
    if (platform == QLatin1String("windows") && !selection)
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

void TestTEdit::anotherProgramsLongClipboardGivesOnlyWhatFits_data()
{
    addModesAndTypes();
}

void TestTEdit::anotherProgramsLongClipboardGivesOnlyWhatFits()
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
    const QString platform = QGuiApplication::platformName();
    QStringList bytesApart = {QStringLiteral("12"), QStringLiteral("900")};
    if (mode == QClipboard::Selection) {
        if (!QApplication::clipboard()->supportsSelection())
            return {};
        bytesApart << QStringLiteral("primary");
    }
#ifdef SARVELO_TRICKLE_OWNER
    if (platform == QLatin1String("xcb") && type.isEmpty())
        return QStringList{QStringLiteral(SARVELO_TRICKLE_OWNER)} + bytesApart;
#endif
#ifdef SARVELO_WAYLAND_TRICKLE_OWNER
    if (platform.startsWith(QLatin1String("wayland"))) {
        if (!type.isEmpty())
            bytesApart << QStringLiteral("--type") << type;
        return QStringList{QStringLiteral(SARVELO_WAYLAND_TRICKLE_OWNER)} + bytesApart;
    }
#endif
    if (platform == QLatin1String("windows") && mode == QClipboard::Clipboard && type.isEmpty())
        return clipboardOwnerCommand() +
               QStringList{QStringLiteral("--render-after"), QStringLiteral("8000")};
    return {};
}

} // namespace

void TestTEdit::aTricklingClipboardOwnerHoldsTheWindowAtMostFiveSeconds_data()
{
    addModesAndTypes();
}

void TestTEdit::aTricklingClipboardOwnerHoldsTheWindowAtMostFiveSeconds()
{
    QFETCH(QClipboard::Mode, mode);
    QFETCH(QString, type);
    QStringList trickling = tricklingOwner(mode, type);
    if (trickling.isEmpty())
        QSKIP("no owner of the tests' own that holds back its text here");

    // A paste that waited for the owner (Qt's Wayland clipboard waits a
    // second for each next byte) would insert "xxxxxxxxxxxx".
    QProcess trickler;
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
    if (QGuiApplication::platformName() == QLatin1String("windows")) {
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
    if (QGuiApplication::platformName() == QLatin1String("windows"))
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

void TestTEdit::settingTheSameTextNotifiesNothing()
{
    form->other->SetText("18");
    QSignalSpy changes(form->other, &QLineEdit::textChanged);
    form->other->SetText("18");
    QCOMPARE(changes.count(), 0);
    form->other->SetText("19");
    QCOMPARE(changes.count(), 1);
}

void TestTEdit::keyboardFocusSelectsAllAndAClickDoesNot()
{
    form->other->SetText("1,1,5,");
    QTest::keyClick(form->edit, Qt::Key_Tab);
    QVERIFY(form->other->hasFocus());
    QCOMPARE(form->other->selectedText(), QStringLiteral("1,1,5,"));

    QTest::keyClick(form->other, Qt::Key_Backtab);
    QVERIFY(form->edit->hasFocus());
    QVERIFY(!form->other->hasSelectedText());

    QTest::mouseClick(form->other, Qt::LeftButton, Qt::NoModifier, QPoint(8, 10));
    QVERIFY(form->other->hasFocus());
    QVERIFY(!form->other->hasSelectedText());
}

void TestTEdit::returningToTheWindowKeepsTheCaret()
{
    QTest::keyClicks(form->edit, QStringLiteral("Jan"));
    form->edit->setCursorPosition(1);

    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY2(QTest::qWaitForWindowActive(&elsewhere, activationTimeoutMs),
             "the other window never became the active window");
    form->activateWindow();
    QVERIFY2(QTest::qWaitForWindowActive(form.get(), activationTimeoutMs),
             "the form never became the active window again");

    QVERIFY(form->edit->hasFocus());
    QVERIFY(!form->edit->hasSelectedText());
    QCOMPARE(form->edit->cursorPosition(), 1);
}

SARVELO_TEST_MAIN(TestTEdit)
#include "tst_tedit.moc"
