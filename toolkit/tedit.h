// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include "tevents.h"

#include <QClipboard>
#include <QLineEdit>
#include <QString>

#include <string>
#include <string_view>

// A single-line edit field. Its text is read as Unicode code points and
// written as UTF-8. OnChange names the form's handler that runs after every
// change of the text.
class TEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QString OnChange READ OnChange WRITE setOnChange)

public:
    explicit TEdit(QWidget* parent = nullptr);

    // The whole text, one element per code point.
    [[nodiscard]] std::u32string Text() const;
    // Replaces the whole text. Never cut to the typing limit; the same text
    // again changes and notifies nothing.
    void SetText(std::string_view utf8);

    [[nodiscard]] QString OnChange() const { return onChangeName; }
    void setOnChange(const QString& handlerName) { onChangeName = handlerName; }
    void BindOnChange(TNotifyEvent handler) { onChange = std::move(handler); }

    // The height that the field's font gives it.
    [[nodiscard]] int AutoHeight() const;
    // Where the caret is drawn, in the field's coordinates.
    [[nodiscard]] QRect CaretRect() const { return cursorRect(); }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void initStyleOption(QStyleOptionFrame* option) const override;
    // Every way text comes in keeps only what fits, before it enters the
    // field: a paste costs what the field keeps, not what was offered.
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // The space left for an insertion that replaces `replaced` UTF-16 units:
    // how many it may add.
    [[nodiscard]] qsizetype Space(qsizetype replaced) const;
    void Paste(QClipboard::Mode mode);
    void CloseUndoStep();

    QString onChangeName;
    TNotifyEvent onChange;
    // Focus left only because the window was deactivated; when it comes back
    // the field was never exited, so its selection stays as it was.
    bool focusHeldAcrossDeactivation = false;
    // The text's length before the edit in progress, for the typing limit.
    qsizetype lengthBeforeEdit = 0;
};
