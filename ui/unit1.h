// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

// Sarvelo's main window. The user types a first name into Edit1 and a surname
// into Edit2. Each change runs that field's handler, which evaluates the
// field's whole text with the numerology core (FirstName or Surname) and, when
// the text holds a letter with a value, writes the eleven figures of the cross
// that this name affects into the display fields Edit3 to Edit18. The display
// fields are outputs only: the figures live in the core's two name states.
// The layout and the three bindings are the window's description, unit1.ui.
// Once typing pauses, the figures that the description's Announces names are
// announced to assistive technology, by their accessible names, if any of
// them changed.

#include "crossfigures.h"
#include "tform.h"
#include "ui_unit1.h"

#include <QString>

#include <array>
#include <vector>

class TAnnouncer;

class TForm1 : public TForm, private Ui::TForm1
{
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    void FormCreate(TObject* Sender);
    void Edit1Change(TObject* Sender);
    void Edit2Change(TObject* Sender);

    // What is announced once typing pauses: the named figures with their new
    // values, or nothing when none of them changed since the last time.
    [[nodiscard]] QString ComposeAnnouncement();
    [[nodiscard]] TAnnouncer* Announcer() const { return announcer; }

protected:
    void ReadDescription() override;

private:
    // Writes the texts of a refresh into the display fields, in its order.
    void WriteDisplayFields(const TCrossRefresh& refresh);

    // The display fields, found once by the names the core gives them.
    std::array<TEdit*, DisplayFieldCount> displayFields{};

    struct TAnnouncedField {
        TEdit* Field;
        QString LastValue;
    };
    std::vector<TAnnouncedField> announcedFields;
    TAnnouncer* announcer = nullptr;
};

// The one main window.
extern TForm1* Form1;
