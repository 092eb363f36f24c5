// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "unit1.h"

#include "lettertable.h"
#include "refresh.h"
#include "taccessible.h"

#include <stdexcept>
#include <string>

// Binds the window's handlers by name and carries each edit of the two name fields to the core and
// back into the display. ReadDescription has to run before an edit is handled, since it fills
// displayFields and creates announcer, which the change handlers use. Each handler writes the
// refresh, if there is one, then schedules an announcement, whose text ComposeAnnouncement
// supplies.
TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : TForm(parent)
{
    RegisterHandler("FormCreate", &TForm1::FormCreate);
    RegisterHandler("Edit1Change", &TForm1::Edit1Change);
    RegisterHandler("Edit2Change", &TForm1::Edit2Change);
}

void TForm1::ReadDescription()
{
    setupUi(this);
    // A missing field throws here, so WriteDisplayFields can use the pointers without a null
    // check.
    for (std::size_t field = 0; field < displayFields.size(); ++field) {
        const std::string_view name = DisplayFieldName(static_cast<TDisplayField>(field));
        displayFields[field] = findChild<TEdit*>(
            QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
        if (!displayFields[field])
            throw std::logic_error("The window's description has no field " + std::string(name));
    }
    const QStringList announces =
        property("Announces").toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& name : announces) {
        auto* field = findChild<TEdit*>(name);
        if (!field)
            throw std::logic_error("The window's description announces no field " +
                                   name.toStdString());
        // The starting text is the baseline: a figure counts as changed only once it differs from
        // this.
        announcedFields.push_back({field, field->text()});
    }
    announcer = new TAnnouncer(this, [this] { return ComposeAnnouncement(); });
}

QString TForm1::ComposeAnnouncement()
{
    bool changed = false;
    QStringList parts;
    for (TAnnouncedField& announced : announcedFields) {
        const QString value = announced.Field->text();
        // The loop runs on after a first difference, so that every LastValue is brought up to date
        // and one changed figure announces them all.
        changed = changed || value != announced.LastValue;
        announced.LastValue = value;
        parts << announced.Field->accessibleName() + QLatin1Char(' ') + value;
    }
    return changed ? parts.join(QStringLiteral(", ")) : QString();
}

void TForm1::FormCreate(TObject*)
{
    BuildLetterTable();
}

void TForm1::Edit1Change(TObject*)
{
    if (const auto refresh = RefreshAfterEdit(TNameSide::FirstName, Edit1->Text()))
        WriteDisplayFields(*refresh);
    // Scheduled even without a refresh; ComposeAnnouncement then finds no difference and returns
    // an empty string.
    announcer->Schedule();
}

void TForm1::Edit2Change(TObject*)
{
    if (const auto refresh = RefreshAfterEdit(TNameSide::Surname, Edit2->Text()))
        WriteDisplayFields(*refresh);
    announcer->Schedule();
}

void TForm1::WriteDisplayFields(const TCrossRefresh& refresh)
{
    for (const TFieldText& write : refresh)
        displayFields[static_cast<std::size_t>(write.Field)]->SetText(write.Text);
}
