// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "taccessible.h"

#include "tedit.h"
#include "tshape.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QValidator>
#include <QWidget>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <utility>

namespace
{

// The fields that are quiet now, and how.
QList<QPair<QObject*, TQuiet>>& quietFields()
{
    // Built at the first call and shared by the guards that add and remove entries and by the
    // event filter. Nothing locks it, so all of them must run on the GUI thread.
    static QList<QPair<QObject*, TQuiet>> fields;
    return fields;
}

// Looks the object up by address only. Both levels of quiet hold back selection and caret events,
// the text events only under TextAndSelection. Other kinds, such as a focus change, pass even for
// a quiet field.
bool isQuiet(const QObject* object, QAccessible::Event type)
{
    // Read as const, so that walking the list cannot make it detach and copy itself.
    for (const auto& [field, quiet] : std::as_const(quietFields())) {
        if (field != object)
            continue;
        switch (type) {
        case QAccessible::TextSelectionChanged:
        case QAccessible::TextCaretMoved:
            return true;
        case QAccessible::TextInserted:
        case QAccessible::TextRemoved:
        case QAccessible::TextUpdated:
            return quiet == TQuiet::TextAndSelection;
        default:
            return false;
        }
    }
    return false;
}

// An edit field's text as assistive technology reads it. Qt's own answer
// for a line edit is right but for the runs of attributes: it answers every
// offset with an empty run, and a screen reader that builds the line from
// the runs (Orca does) says it one character short. Here one run, without
// attributes of its own, covers the whole text.
class TEditAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface
{
public:
    explicit TEditAccessible(TEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    [[nodiscard]] TEdit* edit() const { return static_cast<TEdit*>(widget()); }

    // The result is a bare pointer that the caller casts back to the interface it asked for. Each
    // interface is a separate base at its own address within the object, so the cast to that base
    // must come before the type is lost.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Tries the sources in order: for Value the text as shown, then Qt's own answer, and for a
    // Description that is still empty the placeholder.
    [[nodiscard]] QString text(QAccessible::Text type) const override
    {
        QString answer;
        if (type == QAccessible::Value)
            answer = shownText();
        if (answer.isEmpty())
            answer = QAccessibleWidget::text(type);
        if (answer.isEmpty() && type == QAccessible::Description)
            answer = edit()->placeholderText();
        return answer;
    }

    // A new value takes the same path as the editable text interface, validator included; names
    // and descriptions go to Qt.
    void setText(QAccessible::Text type, const QString& text) override
    {
        if (type == QAccessible::Value)
            replaceWhole(text);
        else
            QAccessibleWidget::setText(type, text);
    }

    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.readOnly = edit()->isReadOnly();
        // Any echo mode other than Normal counts as a password, NoEcho included.
        state.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
        state.selectableText = true;
        return state;
    }

    // The text interface.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // The offsets are zeroed first, so a wrong index or a field without a selection answers 0
        // and 0.
        if (selectionIndex != 0 || !edit()->hasSelectedText())
            return;
        *startOffset = edit()->selectionStart();
        *endOffset = edit()->selectionEnd();
    }
    [[nodiscard]] int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    // A line edit holds one selection, so adding one replaces the one it has.
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        // The interface gives an end offset and QLineEdit wants a length: offsets 2 to 5 become
        // start 2 and length 3.
        if (selectionIndex == 0)
            edit()->setSelection(startOffset, endOffset - startOffset);
    }
    [[nodiscard]] int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    // The end offset is exclusive: 2 to 5 gives the three characters at 2, 3 and 4. It reads the
    // shown text, so a password comes out as asterisks.
    [[nodiscard]] QString text(int startOffset, int endOffset) const override
    {
        if (startOffset > endOffset)
            return {};
        return shownText().mid(startOffset, endOffset - startOffset);
    }
    [[nodiscard]] int characterCount() const override
    {
        return static_cast<int>(edit()->text().size());
    }
    // The character's box on the screen, or an empty one when no character stands at the offset;
    // the offset just past the last character has none.
    [[nodiscard]] QRect characterRect(int offset) const override
    {
        const QString shown = shownText();
        if (offset < 0 || offset >= shown.size())
            return {};
        // The caret's place is the field's own, scrolled as the field shows
        // it; a character's place is measured from there.
        const QFontMetrics metrics(edit()->font());
        const QRect caret = edit()->CaretRect();
        const int caretAt = edit()->cursorPosition();
        // The width of the text before the character, less the width before the caret, is the way
        // from the caret to the character. With the caret at 2 and offset 5 in a field of 10-pixel
        // characters, x lies 50 - 20 = 30 pixels right of the caret. To the left of the caret the
        // difference is negative.
        const int x = caret.center().x() + metrics.horizontalAdvance(shown.left(offset)) -
                      metrics.horizontalAdvance(shown.left(caretAt));
        QRect box(x, caret.top(), metrics.horizontalAdvance(shown.mid(offset, 1)), caret.height());
        // Assistive technology works in screen coordinates; up to here the box is in the field's
        // own.
        box.moveTo(edit()->mapToGlobal(box.topLeft()));
        return box;
    }
    // Takes a screen point, and answers -1 when it lies outside the field.
    [[nodiscard]] int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint local = edit()->mapFromGlobal(point);
        if (!edit()->rect().contains(local))
            return -1;
        return edit()->cursorPositionAt(local);
    }
    // Moving the caret makes the field scroll to it. The start comes last, so it is the end that
    // stays in view when the text between is too wide, and the caret is left at startIndex.
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        edit()->setCursorPosition(endIndex);
        edit()->setCursorPosition(startIndex);
    }
    // For "abc" each offset from 0 to 3 gives the run 0 to 3, and -1 or 4 gives -1 for both ends.
    // The offset after the last character is accepted because the caret can stand there.
    [[nodiscard]] QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        const int length = characterCount();
        if (offset < 0 || offset > length) {
            *startOffset = *endOffset = -1;
            return {};
        }
        *startOffset = 0;
        *endOffset = length;
        return {};
    }

    // The editable text interface: every change passes the field's
    // validator, as a user's edit does.
    void deleteText(int startOffset, int endOffset) override
    {
        // Like the two edits below, this changes a copy of the real text, not the asterisks, and
        // hands over the whole result.
        replaceWhole(edit()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString& text) override
    {
        replaceWhole(edit()->text().insert(offset, text));
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        replaceWhole(edit()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    [[nodiscard]] QString shownText() const
    {
        switch (edit()->echoMode()) {
        case QLineEdit::Normal:
            return edit()->text();
        case QLineEdit::NoEcho:
            return {};
        default:
            // One asterisk for each UTF-16 unit, so that offsets into the shown text match those
            // of the real text.
            return QString(edit()->text().size(), QLatin1Char('*'));
        }
    }

    // Takes the text by value because a validator may alter what it is given. A result that is not
    // Acceptable, Intermediate included, leaves the field as it was. QLineEdit's setText also
    // moves the caret to the end and clears the undo history.
    void replaceWhole(QString text)
    {
        if (const QValidator* validator = edit()->validator()) {
            int position = 0;
            if (validator->validate(text, position) != QValidator::Acceptable)
                return;
        }
        edit()->setText(text);
    }
};

// A form's client surface as assistive technology sees it: its controls,
// but for the shapes, which are drawing only, the cross's lines.
class TSurfaceAccessible : public QAccessibleWidget
{
public:
    explicit TSurfaceAccessible(QWidget* surface) : QAccessibleWidget(surface, QAccessible::Client)
    {
    }

    // Count, lookup and index each build the list anew by the same rule, so they agree with one
    // another and follow controls that come and go.
    [[nodiscard]] int childCount() const override { return static_cast<int>(children().size()); }
    [[nodiscard]] QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> shown = children();
        if (index < 0 || index >= shown.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(shown.at(index));
    }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        // An interface whose object is no widget casts to null, which is not in the list, so the
        // answer is -1.
        return static_cast<int>(children().indexOf(qobject_cast<QWidget*>(child->object())));
    }

private:
    [[nodiscard]] QList<QWidget*> children() const
    {
        // Direct children only: what lies deeper is reported by the control that holds it.
        QList<QWidget*> controls = widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        controls.removeIf([](const QWidget* control) {
            // Windows parented to the surface, such as menus or dialogs, are not part of its
            // content.
            return control->isWindow() || qobject_cast<const TShape*>(control);
        });
        return controls;
    }
};

// The window that an announcement speaks for, as a notification: its name
// is the announcement, and it is shown for assistive technology alone.
class TNotificationAccessible : public QAccessibleWidget
{
public:
    explicit TNotificationAccessible(QWidget* notice)
        : QAccessibleWidget(notice, QAccessible::Notification)
    {
    }
    [[nodiscard]] QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Name)
            return widget()->accessibleName();
        return QAccessibleWidget::text(type);
    }
};

// Qt calls this with the object's class name and then with those of its base classes, so a class
// derived from TForm is met under the name TForm. Null passes the question on to Qt's other
// factories. Qt keeps and deletes the interface returned.
QAccessibleInterface* toolkitAccessible(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("TForm"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String("TShape"))
        return new QAccessibleWidget(widget, QAccessible::Separator);
    if (className == QLatin1String("TEdit"))
        return new TEditAccessible(static_cast<TEdit*>(widget));
    // Surface and notice are plain QWidgets, so the object name tells them apart. It must be set
    // before the first query, since Qt keeps the interface it got.
    if (className == QLatin1String("QWidget") && widget->objectName() == TFormSurfaceName)
        return new TSurfaceAccessible(widget);
    if (className == QLatin1String("QWidget") && widget->objectName() == TNotificationName)
        return new TNotificationAccessible(widget);
    return nullptr;
}

// Every accessibility event passes here on its way to the platform's
// bridge, but for the selection and caret moves of a quiet field.
void passUnlessQuiet(QAccessibleEvent* event)
{
    if (!PassesToAssistiveTechnology(*event))
        return;
    // An installed update handler takes the place of Qt's own delivery, so the event reaches the
    // bridge only through this call. Without a platform integration or a bridge it is dropped.
    if (QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration()) {
        if (QPlatformAccessibility* bridge = integration->accessibility())
            bridge->notifyAccessibilityUpdate(event);
    }
}

} // namespace

bool PassesToAssistiveTechnology(const QAccessibleEvent& event)
{
    return !isQuiet(event.object(), event.type());
}

// Must run after the QApplication is made: Qt asks the newest factory first, and its own would
// otherwise answer for the plain QWidgets.
void InstallAccessibleRoles()
{
    QAccessible::installFactory(toolkitAccessible);
    QAccessible::installUpdateHandler(passUnlessQuiet);
}

// The field is quiet from here until the guard goes out of scope. Its pointer is only compared,
// never followed.
TQuietAccessibility::TQuietAccessibility(QObject* field, TQuiet what) : field(field)
{
    quietFields().append({field, what});
}

TQuietAccessibility::~TQuietAccessibility()
{
    quietFields().removeIf([this](const auto& quiet) { return quiet.first == field; });
}

// Both the announcer and its notice are children of source, which deletes them.
TAnnouncer::TAnnouncer(QWidget* source, std::function<QString()> compose, int pauseMs)
    : QObject(source), notice(new QWidget(source)), compose(std::move(compose))
{
    // Nothing of it is seen or reached: it has no size, takes no focus and
    // no click, and paints nothing.
    notice->setObjectName(TNotificationName);
    notice->setGeometry(0, 0, 0, 0);
    notice->setFocusPolicy(Qt::NoFocus);
    notice->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Each start of a running timer begins the wait again: with changes at 0, 400 and 900 ms and a
    // pause of 1000, the one announcement comes at 1900 ms.
    pause.setSingleShot(true);
    pause.setInterval(pauseMs);
    connect(&pause, &QTimer::timeout, this, &TAnnouncer::Announce);
}

void TAnnouncer::Announce()
{
    // Composed only now, so it describes the state after the last change. An empty text announces
    // nothing and keeps the last announcement.
    const QString text = compose();
    if (text.isEmpty())
        return;
    last = text;
    // The name must be in place before the event goes out, because it is what
    // TNotificationAccessible answers when asked what was shown.
    notice->setAccessibleName(text);
    QAccessibleEvent shown(notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    emit Announced(text);
}
