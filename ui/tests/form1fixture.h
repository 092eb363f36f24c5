// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include "modaldialogguard.h"
#include "tedit.h"
#include "unit1.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>

#include <memory>

// The real main window, loaded and shown as the program does it, with the
// name states as fresh as at start-up.
class Form1Fixture
{
public:
    Form1Fixture() : form(freshForm())
    {
        Form1 = form.get();
        form->Load();
        form->Show();
        form->activateWindow();
    }
    ~Form1Fixture() { Form1 = nullptr; }

    [[nodiscard]] bool Ready() const { return QTest::qWaitForWindowActive(form.get()); }

    [[nodiscard]] TEdit* Edit(const char* name) const
    {
        return form->findChild<TEdit*>(QString::fromLatin1(name));
    }

    // The texts of the named fields, each followed by a blank.
    [[nodiscard]] QString Show(std::initializer_list<const char*> names) const
    {
        QString shown;
        for (const char* name : names)
            shown += Edit(name)->text() + QLatin1Char(' ');
        return shown;
    }

    void Paste(const char* name, const QString& text) const
    {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(Edit(name), Qt::Key_V, Qt::ControlModifier);
    }

    // Text arriving from an input method, as one commit.
    void Commit(const char* name, const QString& text) const
    {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(Edit(name), &commit);
    }

    std::unique_ptr<TForm1> form;
    ModalDialogGuard guard;

private:
    static std::unique_ptr<TForm1> freshForm()
    {
        FirstName = TNameState{};
        Surname = TNameState{};
        return std::make_unique<TForm1>();
    }
};

// A test class whose every test gets a fresh main window in `f`, and fails
// if an unexpected modal dialog showed up meanwhile.
class Form1TestCase : public QObject
{
    Q_OBJECT

protected:
    std::unique_ptr<Form1Fixture> f;

private slots:
    void init()
    {
        f = std::make_unique<Form1Fixture>();
        QVERIFY(f->Ready());
    }
    void cleanup()
    {
        QCOMPARE(f->guard.Unexpected(), 0);
        f.reset();
    }
};

inline constexpr auto FirstNameOrder = {"Edit3",  "Edit5",  "Edit9",  "Edit11", "Edit8", "Edit13",
                                        "Edit16", "Edit17", "Edit14", "Edit18", "Edit7"};
inline constexpr auto SurnameOrder = {"Edit4",  "Edit6",  "Edit10", "Edit12", "Edit8", "Edit13",
                                      "Edit17", "Edit16", "Edit14", "Edit18", "Edit7"};
inline constexpr auto FirstNameOwn = {"Edit3", "Edit5", "Edit9", "Edit11"};
inline constexpr auto SurnameOwn = {"Edit4", "Edit6", "Edit10", "Edit12"};
inline constexpr auto DisplayFields = {"Edit3",  "Edit4",  "Edit5",  "Edit6",  "Edit7",
                                       "Edit8",  "Edit9",  "Edit10", "Edit11", "Edit12",
                                       "Edit13", "Edit14", "Edit16", "Edit17", "Edit18"};
inline constexpr auto AllEdits = {"Edit1",  "Edit2",  "Edit3",  "Edit4",  "Edit5",  "Edit6",
                                  "Edit7",  "Edit8",  "Edit9",  "Edit10", "Edit11", "Edit12",
                                  "Edit13", "Edit14", "Edit16", "Edit17", "Edit18"};
