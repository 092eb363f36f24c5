// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "modaldialogguard.h"
#include "tdefaults.h"
#include "testform.h"
#include "testmain.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <qdrawutil.h>

#include <memory>

// Drives the TEdit fields of a shown, active form with simulated keys, clicks, clipboard pastes,
// drops and input method events, then checks their text, change count, undo steps, painted edge
// and selection. Each test function and each table row gets a new form from init, which cleanup
// destroys. Two of the tables carry EditAction functions: the row says how the field is changed,
// and the test body prepares the field, runs the function and compares the outcome. Tests that
// count changes set form->changes to 0 just before the step they measure, as the typing that
// prepares the field counts too.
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
    void settingTheSameTextNotifiesNothing();
    void theEdgeIsQtsSunkenPanel_data();
    void theEdgeIsQtsSunkenPanel();
    void keyboardFocusSelectsAllAndAClickDoesNot();
    void returningToTheWindowKeepsTheCaret();

private:
    std::unique_ptr<TestForm> form;
    std::unique_ptr<ModalDialogGuard> guard;
};

void TestTEdit::init()
{
    // The guard is in place before the form exists, so it covers the form's construction and
    // showing as well as the test itself.
    guard = std::make_unique<ModalDialogGuard>();
    form = std::make_unique<TestForm>();
    ShowActive(*form);
}

void TestTEdit::cleanup()
{
    // The form is destroyed while the guard still stands, so whatever its destruction brings up is
    // in the count checked next.
    form.reset();
    QCOMPARE(guard->Unexpected(), 0);
    guard.reset();
}

using EditAction = std::function<void(TEdit*)>;
// Test table columns store their values by metatype, and this makes the function type one.
Q_DECLARE_METATYPE(EditAction)

void TestTEdit::everyUserChangeNotifiesOnce_data()
{
    // The test body types "Jan" first, so each action starts with the caret after the n. The
    // expected column is the whole text afterwards, not only the part added.
    QTest::addColumn<EditAction>("action");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("changes");

    // The lambda keeps its own copy of the text, because it runs in the test body, long after this
    // call and its argument are gone.
    const auto keys = [](const QString& text) {
        return EditAction([text](TEdit* edit) { QTest::keyClicks(edit, text); });
    };
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return EditAction([k, modifiers](TEdit* edit) { QTest::keyClick(edit, k, modifiers); });
    };
    QTest::newRow("typed character") << keys("a") << "Jana" << 1;
    QTest::newRow("backspace") << key(Qt::Key_Backspace) << "Ja" << 1;
    QTest::newRow("delete") << EditAction([](TEdit* edit) {
        // The caret stands after the last letter, where Delete has nothing to remove; from
        // position 0 it takes the J and leaves "an".
        edit->setCursorPosition(0);
        QTest::keyClick(edit, Qt::Key_Delete);
    }) << "an" << 1;
    QTest::newRow("cut") << EditAction([](TEdit* edit) {
        edit->setSelection(0, 2);
        QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    }) << "n" << 1;
    QTest::newRow("paste of a whole name") << EditAction([](TEdit* edit) {
        // Six characters arrive at once but count as one change, unlike typing, where each key is
        // a change.
        QApplication::clipboard()->setText(QStringLiteral("-Mária"));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }) << "Jan-Mária" << 1;
    // The three typed letters form a single undo step, so one undo empties the field.
    QTest::newRow("undo") << key(Qt::Key_Z, Qt::ControlModifier) << "" << 1;
    // The undo before the redo is a change of its own.
    QTest::newRow("undo then redo") << EditAction([](TEdit* edit) {
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    }) << "Jan" << 2;
    // Selecting changes no text, so only the deletion is counted.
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
        // A point near the right edge lies beyond the short text, so the drop lands after "Jan"
        // and gives "Janko".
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
    // Three keys must give exactly three notifications; checking this first shows that the counter
    // works before it is cleared for the action.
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
    // The clipboard text is six UTF-16 units: a, the two halves of the pair, b, the lone surrogate
    // and c. Read as code points it is five, which puts c at index 4.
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
    // One unit of space is left, while the pair needs two. The b behind the pair would fit by
    // itself, but the text is cut at the pair and not filled up with what follows it.
    const QString allButOne(FieldLengthLimit - 1, QLatin1Char('a'));
    QApplication::clipboard()->setText(allButOne + QStringLiteral("\U0001F600b"));
    // Cleared only now, so that nothing from the earlier paste or from clear() is in the count.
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
    // True for the row that pastes the mouse selection instead of the clipboard; the test body
    // skips it where the platform has no such selection.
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
        // The menu opens as a popup without blocking, so the lambda goes on and finds it as the
        // active popup. The paste action is looked up by object name, which does not depend on the
        // language of its label.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
        QVERIFY(paste);
        paste->trigger();
        menu->close();
    }) << false << jan;
    QTest::newRow("middle button") << EditAction([](TEdit* edit) {
        // The click also places the caret, so it is aimed near the right edge, past the end of
        // "Jan", to have the text inserted there.
        QTest::mouseClick(edit, Qt::MiddleButton, Qt::NoModifier,
                          QPoint(edit->width() - 4, edit->height() / 2));
    }) << true << jan;
    QTest::newRow("drop") << EditAction([](TEdit* edit) {
        QMimeData data;
        // The drop takes its text from the clipboard, where the test body put it, so that each way
        // in is offered the same text.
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
    // With the limit at 32767, as holds 32763 letters; "Jan" before it makes 32766 and leaves one
    // unit, too few for the pair. The b's are there to push the text well past the limit, and none
    // of them may slip into that last unit.
    const QString offered = as + QStringLiteral("\U0001F600") + QString(5000, 'b');
    QApplication::clipboard()->setText(offered);
    // The middle button reads the selection, so the same text is offered there too.
    if (QApplication::clipboard()->supportsSelection())
        QApplication::clipboard()->setText(offered, QClipboard::Selection);
    QTest::keyClicks(form->edit, QStringLiteral("Jan"));
    form->changes = 0;

    insert(form->edit);
    // A QVERIFY that fails inside an action returns from that lambda only, so the test body has to
    // stop here itself.
    if (QTest::currentTestFailed())
        return;

    // However much was cut off, the insertion counts as one change.
    QCOMPARE(form->changes, 1);
    QCOMPARE(form->edit->text(), QStringLiteral("Jan") + as);
    QTest::keyClick(form->edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form->edit->text(), undone);
}

void TestTEdit::aCutPasteIsOneUndoStep()
{
    QTest::keyClicks(form->edit, QStringLiteral("Jan"));
    // With "Jan" selected, the paste both deletes and inserts. One undo must take back the two
    // together, and one redo must bring them back.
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
    // The first undo removes only the typed "va" and the second only the pasted "ko"; had the
    // paste merged with the typing, more would go at once.
    QTest::keyClick(form->edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form->edit->text(), QStringLiteral("Janko"));
    QTest::keyClick(form->edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form->edit->text(), QStringLiteral("Jan"));
}

void TestTEdit::settingTheSameTextNotifiesNothing()
{
    form->other->SetText("18");
    // The spy is attached after the first SetText, so it counts only the two calls below: the
    // repeated "18" gives nothing, "19" gives one signal.
    QSignalSpy changes(form->other, &QLineEdit::textChanged);
    form->other->SetText("18");
    QCOMPARE(changes.count(), 0);
    form->other->SetText("19");
    QCOMPARE(changes.count(), 1);
}

void TestTEdit::theEdgeIsQtsSunkenPanel_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("ownColours");
    // The window's fields, the smallest with both rings, and those where
    // qDrawWinPanel leaves out the inner ring (4 pixels or less) or draws
    // nothing (under 2).
    const QList<QSize> sizes{{121, 21}, {25, 21}, {41, 21}, {6, 6}, {5, 6},
                             {4, 21},   {3, 21},  {2, 21},  {1, 21}};
    for (const QSize& size : sizes) {
        for (const bool own : {false, true}) {
            // Nine sizes, each with and without its own colours, make 18 rows, named like "6x6,
            // own colours".
            QTest::addRow("%dx%d%s", size.width(), size.height(), own ? ", own colours" : "")
                << size << own;
        }
    }
}

void TestTEdit::theEdgeIsQtsSunkenPanel()
{
    QFETCH(QSize, size);
    QFETCH(bool, ownColours);
    // An empty field without the focus is its base within its edge.
    TEdit* field = form->other;
    if (ownColours) {
        // A colour of its own for each run, so that a run drawn in another
        // one's colour, or a corner given to the wrong run, shows.
        QPalette palette = field->palette();
        palette.setColor(QPalette::Base, QColor(250, 240, 230));
        palette.setColor(QPalette::Dark, Qt::red);
        palette.setColor(QPalette::Light, Qt::green);
        palette.setColor(QPalette::Shadow, Qt::blue);
        palette.setColor(QPalette::Midlight, Qt::yellow);
        field->setPalette(palette);
    }
    field->resize(size);
    const QImage drawn = field->grab().toImage();

    // The expected image takes the grabbed one's size and format, so that the comparison turns on
    // the pixels alone.
    QImage expected(drawn.size(), drawn.format());
    expected.fill(field->palette().color(QPalette::Base));
    QPainter painter(&expected);
    // True asks for the sunken look. Without a fill brush only the edge is drawn, and the base
    // colour filled in above stays visible inside it.
    qDrawWinPanel(&painter, field->rect(), field->palette(), true, nullptr);
    painter.end();
    QCOMPARE(drawn, expected);
}

void TestTEdit::keyboardFocusSelectsAllAndAClickDoesNot()
{
    form->other->SetText("1,1,5,");
    QTest::keyClick(form->edit, Qt::Key_Tab);
    QVERIFY(form->other->hasFocus());
    QCOMPARE(form->other->selectedText(), QStringLiteral("1,1,5,"));

    // Moving back takes the focus away again, so that the click below is what gives it to the
    // field, and the selection must be gone before then.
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
    // Position 1 is neither the start nor the end of "Jan", so a caret moved to either end, or a
    // select-all, would show.
    form->edit->setCursorPosition(1);

    // A second top-level window takes the activation, so the field gets its focus back through its
    // window and not by Tab or a click.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    // Activation is up to the window system and comes later than the request, so each switch is
    // waited for before the test goes on.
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
