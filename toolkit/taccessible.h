// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include <QLatin1String>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QAccessibleEvent;
class QWidget;

// The object names of a form's client surface and of the silent window an
// announcement speaks through, by which the accessibility factory knows them.
inline constexpr QLatin1String TFormSurfaceName{"TFormSurface"};
inline constexpr QLatin1String TNotificationName{"TNotification"};

// Tells assistive technology what the toolkit's own kinds of control are: a
// form is a window; a shape is decoration, left out of the window's tree; an
// edit field answers for its text as a whole, where Qt's own line edit
// answers with empty runs of attributes, from which screen readers build the
// line one character short.
void InstallAccessibleRoles();

// What a field does not tell assistive technology while a
// TQuietAccessibility lives.
enum class TQuiet {
    // Its selection and caret, which its own focus handling changes: the
    // screen reader reads the selection when the focus arrives, and about
    // the field that the focus has left it has nothing to say.
    Selection,
    // Also its text, which the program writes while the user is elsewhere:
    // a keystroke rewrites up to eleven fields, and three events for each
    // kept Orca seconds behind the typing; the change is announced once
    // typing pauses instead (TAnnouncer), and the text is read when asked.
    TextAndSelection,
};

// Whether the event goes on to assistive technology, or a quiet field keeps it.
[[nodiscard]] bool PassesToAssistiveTechnology(const QAccessibleEvent& event);

class TQuietAccessibility
{
public:
    TQuietAccessibility(QObject* field, TQuiet what);
    ~TQuietAccessibility();
    TQuietAccessibility(const TQuietAccessibility&) = delete;
    TQuietAccessibility& operator=(const TQuietAccessibility&) = delete;

private:
    QObject* field;
};

// A polite announcement made once changes have paused: Schedule() after
// every change restarts the wait, and when it runs out the text that
// `compose` gives, if any, is told to assistive technology as a
// notification of the window `source`. Costs one timer restart
// per change; nothing is composed while changes keep coming.
class TAnnouncer : public QObject
{
    Q_OBJECT

public:
    TAnnouncer(QWidget* source, std::function<QString()> compose, int pauseMs = 1000);

    void Schedule() { pause.start(); }
    // The last text announced.
    [[nodiscard]] QString LastAnnouncement() const { return last; }

signals:
    void Announced(const QString& text);

private:
    void Announce();

    QWidget* notice;
    std::function<QString()> compose;
    QTimer pause;
    QString last;
};
