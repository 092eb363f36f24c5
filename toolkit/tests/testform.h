// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include "tedit.h"
#include "tform.h"

#include <QTest>

#include <functional>

// A small form built in code: one edit field bound to a handler, and one
// unbound field.
class TestForm : public TForm
{
public:
    TestForm()
    {
        RegisterHandler("FormCreate", &TestForm::FormCreate);
        RegisterHandler("EditChange", &TestForm::EditChange);
    }

    void FormCreate(TObject*)
    {
        ++creations;
        createdWhileHidden = !isVisible();
        if (onCreate)
            onCreate();
    }
    void EditChange(TObject*)
    {
        ++changes;
        if (onChange)
            onChange();
    }

    TEdit* edit = nullptr;
    TEdit* other = nullptr;
    int creations = 0;
    int changes = 0;
    bool createdWhileHidden = false;
    std::function<void()> onCreate;
    std::function<void()> onChange;
    QString handlerName = QStringLiteral("EditChange");

protected:
    void ReadDescription() override
    {
        setLeft(10);
        setTop(10);
        resize(300, 200);
        setOnCreate(QStringLiteral("FormCreate"));
        edit = new TEdit(this);
        edit->setObjectName(QStringLiteral("edit"));
        edit->setGeometry(10, 10, 121, 21);
        edit->setOnChange(handlerName);
        other = new TEdit(this);
        other->setObjectName(QStringLiteral("other"));
        other->setGeometry(10, 40, 121, 21);
    }
};

// A window manager on a loaded machine can take seconds to activate a window.
constexpr int activationTimeoutMs = 20000;

// Shows the form and waits until it is the active window, with its first
// field focused.
inline void ShowActive(TestForm& form)
{
    form.Load();
    form.Show();
    QVERIFY2(QTest::qWaitForWindowActive(&form, activationTimeoutMs),
             "the form never became the active window");
    form.edit->setFocus();
}
