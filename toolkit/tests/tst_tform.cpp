// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "modaldialogguard.h"
#include "testform.h"
#include "testmain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTest>

#include <memory>
#include <stdexcept>

// Checks how a form loads, reports errors, takes its geometry and colours its selection. Each test
// builds its own TestForm and installs its hooks before the step that fires them, since the
// creation event runs inside Load and the change event inside a simulated key press. Where an
// error is raised, a ModalDialogGuard or a report of the test's own records what was shown, and
// the comparisons follow. The error report and the application palette are shared by the whole
// process, so a test that replaces one puts it back.
class TestTForm : public QObject
{
    Q_OBJECT

private slots:
    void creationEventRunsOnceAfterLoadingAndBeforeShowing();
    void errorEscapingAHandlerIsReportedAndTheLoopGoesOn();
    void errorEscapingTheCreationEventStillShowsTheForm();
    void eventDeliveryUsesTheReportItIsGiven();
    void unknownHandlerNameFailsTheLoad();
    void windowTakesItsStoredPositionAndSize();
    void fieldsOfAnInactiveWindowShowNoSelection();
};

void TestTForm::creationEventRunsOnceAfterLoadingAndBeforeShowing()
{
    TestForm form;
    bool controlsOnSurface = false;
    // Runs inside Load, so it sees the form as the creation event sees it: the edit must already
    // have the client surface as its parent.
    form.onCreate = [&] { controlsOnSurface = form.edit->parentWidget() == form.ClientSurface(); };
    form.Load();
    QCOMPARE(form.creations, 1);
    QVERIFY(form.createdWhileHidden);
    QVERIFY(controlsOnSurface);
    // Putting stored values into the controls must not count as a change by the user.
    QCOMPARE(form.changes, 0);
}

void TestTForm::errorEscapingAHandlerIsReportedAndTheLoopGoesOn()
{
    // Filled while the box is open and compared after it has closed.
    struct Report {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        QString text;
        QStringList buttons;
    } report;
    ModalDialogGuard guard([&](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        // A failure here leaves only this lambda; the test function goes on and its own
        // comparisons then fail on the empty report.
        QVERIFY(box);
        report.icon = box->icon();
        report.title = box->windowTitle();
        report.text = box->text();
        // Button texts may carry a shortcut mark, so "&OK" is compared as "OK".
        for (QAbstractButton* button : box->buttons())
            report.buttons << button->text().remove(QLatin1Char('&'));
    });

    TestForm form;
    form.Load();
    form.Show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.onChange = [&] {
        // Written before the throw, to show that work done by a handler up to its error is kept.
        form.other->SetText("written before the error");
        throw std::runtime_error("Chyba v mene");
    };
    // The key is delivered synchronously: the handler, its error and the modal box are all over
    // when this call returns.
    QTest::keyClicks(form.edit, QStringLiteral("J"));

    QCOMPARE(guard.Seen(), 1);
    QCOMPARE(report.icon, QMessageBox::Critical);
    QCOMPARE(report.title, QApplication::applicationName());
    QCOMPARE(report.text, QStringLiteral("Chyba v mene"));
    QCOMPARE(report.buttons, QStringList{QStringLiteral("OK")});
    QCOMPARE(form.other->text(), QStringLiteral("written before the error"));

    // The next change is handled as usual.
    form.onChange = {};
    QTest::keyClicks(form.edit, QStringLiteral("a"));
    QCOMPARE(form.edit->text(), QStringLiteral("Ja"));
    // One change for "J" and one for "a"; the handler's SetText on the other field adds none.
    QCOMPARE(form.changes, 2);
}

void TestTForm::errorEscapingTheCreationEventStillShowsTheForm()
{
    QString reported;
    ModalDialogGuard guard(
        [&](QWidget* dialog) { reported = qobject_cast<QMessageBox*>(dialog)->text(); });
    TestForm form;
    form.onCreate = [] { throw std::runtime_error("no table"); };
    // The report is modal: let the guard close it from inside Load.
    form.Load();
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(reported, QStringLiteral("no table"));
}

void TestTForm::eventDeliveryUsesTheReportItIsGiven()
{
    // Forms and fields report through what was installed, not through the
    // application: with a report of its own, no box appears.
    QStringList reported;
    // The lambda refers to a local list, so it must not stay installed after this test.
    SetErrorReport([&](const std::exception_ptr& error) {
        // An exception_ptr gives access to its exception only by throwing it again.
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& exception) {
            reported << QString::fromUtf8(exception.what());
        }
    });
    ModalDialogGuard guard;
    TestForm form;
    form.onCreate = [] { throw std::runtime_error("no table"); };
    form.Load();
    // Put back before the comparisons, because a failed QCOMPARE returns at once and would leave
    // later tests with a report that writes to a dead list.
    SetErrorReport(&TApplication::HandleException);
    QCOMPARE(reported, QStringList{QStringLiteral("no table")});
    QCOMPARE(guard.Seen(), 0);
}

void TestTForm::unknownHandlerNameFailsTheLoad()
{
    TestForm form;
    form.handlerName = QStringLiteral("NoSuchHandler");
    // The error must come out of Load to its caller, unlike one thrown by a handler, which is
    // reported.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, form.Load());
}

void TestTForm::windowTakesItsStoredPositionAndSize()
{
    // Without a window manager the frame is the window itself.
    TestForm form;
    form.Load();
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.frameGeometry(), QRect(10, 10, 300, 200));
}

void TestTForm::fieldsOfAnInactiveWindowShowNoSelection()
{
    // The selection takes the field's own colours when the window is
    // inactive, and follows a new system palette.
    const QPalette original = QApplication::palette();
    const auto selectionIsHidden = [](const TEdit* edit) {
        const QPalette& colours = edit->palette();
        return colours.color(QPalette::Inactive, QPalette::Highlight) ==
                   colours.color(QPalette::Inactive, QPalette::Base) &&
               colours.color(QPalette::Inactive, QPalette::HighlightedText) ==
                   colours.color(QPalette::Inactive, QPalette::Text);
    };
    TestForm form;
    form.Load();
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(selectionIsHidden(form.edit));
    QVERIFY(selectionIsHidden(form.other));
    // Only the inactive group is altered: an active window keeps the system's highlight.
    QVERIFY(form.edit->palette().color(QPalette::Active, QPalette::Highlight) ==
            original.color(QPalette::Active, QPalette::Highlight));

    QPalette dark(QColor(40, 40, 40));
    // Set without a group, a colour applies to the active, inactive and disabled groups alike, so
    // the inactive field is expected to turn to (20, 20, 20).
    dark.setColor(QPalette::Base, QColor(20, 20, 20));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    // Restores the palette even when a check below fails and returns early.
    const auto restore = qScopeGuard([&] { QApplication::setPalette(original); });
    QApplication::setPalette(dark);
    // Retried, as the field may take up the new palette only after further events.
    QTRY_VERIFY(form.edit->palette().color(QPalette::Inactive, QPalette::Base) ==
                QColor(20, 20, 20));
    QVERIFY(selectionIsHidden(form.edit));
}

SARVELO_TEST_MAIN(TestTForm)
#include "tst_tform.moc"
