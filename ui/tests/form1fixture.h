// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include "modaldialogguard.h"
#include "referencemodel.h"
#include "tedit.h"
#include "unit1.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>

#include <memory>
#include <string_view>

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

    [[nodiscard]] TEdit* Edit(std::string_view name) const
    {
        return form->findChild<TEdit*>(
            QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    }

    // The texts of the named fields, each followed by a blank.
    template <typename Names> [[nodiscard]] QString Show(const Names& names) const
    {
        QString shown;
        for (const auto& name : names)
            shown += Edit(name)->text() + QLatin1Char(' ');
        return shown;
    }
    [[nodiscard]] QString Show(std::initializer_list<const char*> names) const
    {
        return Show<std::initializer_list<const char*>>(names);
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

// The fields each name's refresh writes, in order, and each name's own four,
// as the rules have them; the display fields as the core names them.
inline constexpr auto& FirstNameOrder = reference::firstNameRefresh;
inline constexpr auto& SurnameOrder = reference::surnameRefresh;
inline constexpr auto& FirstNameOwn = reference::firstNameOwn;
inline constexpr auto& SurnameOwn = reference::surnameOwn;
inline constexpr auto& DisplayFields = DisplayFieldNames;
