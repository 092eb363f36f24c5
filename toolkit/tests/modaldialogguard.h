// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

// Watches for modal dialogs while a test runs. A dialog that the test expects
// is handed to `onDialog`; any other one is closed and counted, so that a
// test never hangs on a box nobody answers.
class ModalDialogGuard
{
public:
    explicit ModalDialogGuard(std::function<void(QWidget*)> onDialog = {})
        : handler(std::move(onDialog))
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            ++seen;
            if (handler)
                handler(dialog);
            else
                ++unexpected;
            dialog->close();
        });
        timer.start();
    }

    [[nodiscard]] int Seen() const { return seen; }
    [[nodiscard]] int Unexpected() const { return unexpected; }

private:
    std::function<void(QWidget*)> handler;
    QTimer timer;
    int seen = 0;
    int unexpected = 0;
};
