// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include "tevents.h"

#include <QString>
#include <QWidget>

#include <map>
#include <string>

class QScrollArea;

// A top-level window whose controls are placed at fixed pixel positions on a
// client surface that scrolls when the window is smaller than the controls.
// The scroll area is made the first time the window is smaller than its
// controls: most windows never need one, and every widget it brings is paid
// for at start-up and in every event's way to the controls.
//
// Its settings come from the form's stored description: the outer frame's
// position (Left, Top) and size (Width, Height: the size the description
// gives the form, as Designer shows it), the caption, the font, the
// density the layout was made for (PixelsPerInch, TextHeight), and the names
// of its event handlers (the OnCreate property here, OnChange on edits).
class TForm : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Left READ Left WRITE setLeft)
    Q_PROPERTY(int Top READ Top WRITE setTop)
    Q_PROPERTY(int PixelsPerInch READ PixelsPerInch WRITE setPixelsPerInch)
    Q_PROPERTY(int TextHeight READ TextHeight WRITE setTextHeight)
    Q_PROPERTY(QString OnCreate READ OnCreate WRITE setOnCreate)

public:
    explicit TForm(QWidget* parent = nullptr);

    [[nodiscard]] int Left() const { return storedLeft; }
    [[nodiscard]] int Top() const { return storedTop; }
    [[nodiscard]] int Width() const { return storedWidth; }
    [[nodiscard]] int Height() const { return storedHeight; }
    [[nodiscard]] int PixelsPerInch() const { return pixelsPerInch; }
    [[nodiscard]] int TextHeight() const { return textHeight; }
    [[nodiscard]] QString OnCreate() const { return onCreate; }
    void setLeft(int value) { storedLeft = value; }
    void setTop(int value) { storedTop = value; }
    void setPixelsPerInch(int value) { pixelsPerInch = value; }
    void setTextHeight(int value) { textHeight = value; }
    void setOnCreate(const QString& value) { onCreate = value; }

    // Builds the form from its description, scales it to the screen, completes
    // loading, binds the handlers the description names, and runs OnCreate.
    void Load();

    // Shows the window at its stored outer position and size.
    void Show();

    // The surface the controls live on; its origin is the client area's
    // top-left corner when the window is not scrolled.
    [[nodiscard]] QWidget* ClientSurface() const { return surface; }

    // The widget that a control placed on `owner` becomes a child of: a
    // form's client surface, so that controls are built where they stay.
    [[nodiscard]] static QWidget* ControlParent(QWidget* owner);

protected:
    // Applies the stored description (uic's setupUi in a concrete form).
    virtual void ReadDescription() = 0;

    // Registers a handler under its method's name, by which the description
    // binds it to a control's event.
    template <class Form> void RegisterHandler(const char* name, void (Form::*method)(TObject*))
    {
        auto* form = static_cast<Form*>(this);
        handlers[name] = [form, method](TObject* sender) { (form->*method)(sender); };
    }

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    [[nodiscard]] int ScreenPixelsPerInch() const;
    // A size in points, in this screen's pixels.
    [[nodiscard]] int ScreenPixelsOf(qreal points) const;
    void AdaptDesignFont();
    void ScaleControls();
    void FitSurfaceToControls();
    void BindHandlers();
    [[nodiscard]] TNotifyEvent FindHandler(const QString& name) const;
    void FitOuterFrame();
    void FitClientArea();
    void MakeScrollable();

    int storedLeft = 0;
    int storedTop = 0;
    int storedWidth = 0;
    int storedHeight = 0;
    int pixelsPerInch = 96;
    int textHeight = 13;
    QString onCreate;
    // The description's font size in points, once it has given one.
    qreal designPoints = 0;
    std::map<std::string, TNotifyEvent> handlers;
    QWidget* surface;
    QScrollArea* scroller = nullptr;
    QSize fittedSize;
    bool placedExactly = false;
};
