// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "tedit.h"

#include "clipboardtext.h"
#include "pastedtext.h"
#include "taccessible.h"
#include "tdefaults.h"
#include "tform.h"
#include "typinglimit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyleOptionFrame>
#include <qdrawutil.h>

#include <algorithm>
#include <limits>
#include <utility>

namespace
{

// The sunken client edge around the text.
constexpr int edgeWidth = 2;

// The sunken edge that qDrawWinPanel draws, pixel for pixel, as one-pixel
// runs filled in its colours: qDrawWinPanel strokes them as polylines, which
// cost a field more than all the rest of its painting, and a keystroke
// repaints up to twelve fields. Its outer ring is dark along the top and
// left and light along the bottom and right, its inner ring shadow and
// midlight, each corner where qDrawWinPanel puts it. Where a line's width
// is not one device pixel (a scale factor), and on a field too small for
// both rings, whose short lines Qt's stroker draws its own way,
// qDrawWinPanel itself draws it.
void DrawSunkenEdge(QPainter& painter, const QRect& area, const QPalette& palette)
{
    if (area.width() <= 4 || area.height() <= 4 ||
        !qFuzzyCompare(painter.device()->devicePixelRatio(), qreal(1)) ||
        painter.worldTransform().type() > QTransform::TxTranslate) {
        qDrawWinPanel(&painter, area, palette, true, nullptr);
        return;
    }
    // The runs of an L from its corner (left, top): down to `bottom` and
    // along to `right`; and of its mirror from (right, bottom).
    const auto topLeft = [&painter](int left, int top, int right, int bottom, const QColor& c) {
        painter.fillRect(left, top, 1, bottom - top + 1, c);
        painter.fillRect(left + 1, top, right - left, 1, c);
    };
    const auto bottomRight = [&painter](int left, int top, int right, int bottom, const QColor& c) {
        painter.fillRect(left, bottom, right - left + 1, 1, c);
        painter.fillRect(right, top, 1, bottom - top, c);
    };
    const int x = area.x();
    const int y = area.y();
    const int right = area.right();
    const int bottom = area.bottom();
    topLeft(x, y, right - 1, bottom - 1, palette.dark().color());
    bottomRight(x, y, right, bottom, palette.light().color());
    topLeft(x + 1, y + 1, right - 2, bottom - 2, palette.shadow().color());
    bottomRight(x + 1, y + 1, right - 1, bottom - 1, palette.midlight().color());
}

} // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(TForm::ControlParent(parent))
{
    setFrame(false);
    setTextMargins(edgeWidth, edgeWidth, edgeWidth, edgeWidth);
    // The field paints every pixel of itself (its base and its edge), so what
    // lies behind it, the window and the cross, need not be painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Qt's own limit would cut the program's long lists too, and could split
    // a surrogate pair; users' edits are limited by the validator instead.
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(new TypingLimit(
        FieldLengthLimit, [this] { return lengthBeforeEdit; }, this));

    connect(this, &QLineEdit::textChanged, this, [this](const QString& newText) {
        lengthBeforeEdit = newText.size();
        DeliverEvent(onChange, this);
    });
}

std::u32string TEdit::Text() const
{
    const QList<uint> codePoints = text().toUcs4();
    return std::u32string(codePoints.begin(), codePoints.end());
}

void TEdit::SetText(std::string_view utf8)
{
    const QString newText = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    // The same text again would only cost a new layout and a repaint.
    if (newText == text())
        return;
    // The program's own text is never cut.
    lengthBeforeEdit = newText.size();
    // What changes in a field the user is not in is announced once typing
    // pauses, not field by field.
    const TQuietAccessibility quiet(this,
                                    hasFocus() ? TQuiet::Selection : TQuiet::TextAndSelection);
    setText(newText);
}

int TEdit::AutoHeight() const
{
    return QFontMetrics(font()).height() + 4 * edgeWidth;
}

void TEdit::focusInEvent(QFocusEvent* event)
{
    // Qt's line edit selects the whole text itself when Tab brings the focus.
    const TQuietAccessibility quiet(this, TQuiet::Selection);
    QLineEdit::focusInEvent(event);
    const bool returning = std::exchange(focusHeldAcrossDeactivation, false);
    // Entering the field from the keyboard or by the window's activation
    // selects the whole text, so that typing replaces it; a click places the
    // caret instead.
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
        selectAll();
        break;
    case Qt::ActiveWindowFocusReason:
        if (!returning)
            selectAll();
        break;
    default:
        break;
    }
}

void TEdit::focusOutEvent(QFocusEvent* event)
{
    focusHeldAcrossDeactivation = event->reason() == Qt::ActiveWindowFocusReason;
    const TQuietAccessibility quiet(this, TQuiet::Selection);
    QLineEdit::focusOutEvent(event);
}

void TEdit::initStyleOption(QStyleOptionFrame* option) const
{
    QLineEdit::initStyleOption(option);
    // The face is the palette's Base in every style: Windows' themed style
    // fills a field with its theme's white unless the Base is marked as
    // chosen, so a dark palette would keep white fields there.
    option->palette.setResolveMask(option->palette.resolveMask() |
                                   (QPalette::ResolveMask(1) << QPalette::Base));
}

void TEdit::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    DrawSunkenEdge(painter, rect(), palette());
}

qsizetype TEdit::Space(qsizetype replaced) const
{
    const qsizetype length = text().size();
    return std::max<qsizetype>(FieldLengthLimit, length) - (length - replaced);
}

void TEdit::CloseUndoStep()
{
    // QLineEdit has no public call that ends an undo step, but moving the
    // caret ends one, and so does clearing an empty field, which changes
    // nothing else; a selection being replaced ends one by itself.
    if (hasSelectedText())
        return;
    if (text().isEmpty()) {
        clear();
        return;
    }
    const int caret = cursorPosition();
    const int away = caret < text().size() ? static_cast<int>(text().size()) : 0;
    setCursorPosition(away);
    setCursorPosition(caret);
}

void TEdit::Paste(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    const QString pasted = ClipboardText(mode, Space(selectedText().size()));
    if (pasted.isEmpty() && !hasSelectedText())
        return;
    // One paste is one undo step, as Qt's own paste makes it.
    CloseUndoStep();
    insert(pasted);
    CloseUndoStep();
}

void TEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        // Ctrl+Shift+Insert pastes the selection where the platform has one.
        const bool selection = QGuiApplication::clipboard()->supportsSelection() &&
                               event->key() == Qt::Key_Insert &&
                               event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        Paste(selection ? QClipboard::Selection : QClipboard::Clipboard);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton && !isReadOnly() &&
        QGuiApplication::clipboard()->supportsSelection()) {
        // The press has placed the caret; the selection goes in there.
        deselect();
        Paste(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Qt's menu names its paste command only by its text, which ends in the
    // paste shortcut; it is sent to the field's own paste instead.
    const QString pasteShortcut =
        QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* action : menu->actions()) {
        if (action->text().endsWith(pasteShortcut)) {
            action->setObjectName(QStringLiteral("edit-paste"));
            action->disconnect(this);
            connect(action, &QAction::triggered, this, [this] { Paste(QClipboard::Clipboard); });
        }
    }
    menu->popup(event->globalPos());
}

void TEdit::dropEvent(QDropEvent* event)
{
    // A drop goes in at the drop point without replacing the selection, as
    // one undo step, like a paste.
    const QString dropped = event->mimeData()->text();
    const qsizetype space = Space(0);
    CloseUndoStep();
    if (dropped.size() <= space) {
        QLineEdit::dropEvent(event);
    } else {
        QMimeData fitting;
        fitting.setText(LeadingPart(dropped, space).toString());
        QDropEvent trimmed(event->position(), event->possibleActions(), &fitting, event->buttons(),
                           event->modifiers(), event->type());
        trimmed.setDropAction(event->dropAction());
        QLineEdit::dropEvent(&trimmed);
        event->setDropAction(trimmed.dropAction());
        event->setAccepted(trimmed.isAccepted());
    }
    CloseUndoStep();
}

void TEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    const qsizetype space = Space(selectedText().size() + event->replacementLength());
    if (commit.size() <= space) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent trimmed(event->preeditString(), event->attributes());
    trimmed.setCommitString(LeadingPart(commit, space).toString(), event->replacementStart(),
                            event->replacementLength());
    QLineEdit::inputMethodEvent(&trimmed);
    event->setAccepted(trimmed.isAccepted());
}
