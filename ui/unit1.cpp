#include "unit1.h"

#include "lettertable.h"
#include "nameevaluation.h"

#include <array>

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : TForm(parent)
{
    PublishHandler("FormCreate", &TForm1::FormCreate);
    PublishHandler("Edit1Change", &TForm1::Edit1Change);
    PublishHandler("Edit2Change", &TForm1::Edit2Change);
}

void TForm1::ReadDescription()
{
    setupUi(this);
}

void TForm1::FormCreate(TObject*)
{
    BuildLetterTable();
}

void TForm1::Edit1Change(TObject*)
{
    if (EvaluateName(FirstName, Edit1->Text()))
        Publish(PublishCross(TNameSide::FirstName, ComputeCross(FirstName, Surname)));
}

void TForm1::Edit2Change(TObject*)
{
    if (EvaluateName(Surname, Edit2->Text()))
        Publish(PublishCross(TNameSide::Surname, ComputeCross(FirstName, Surname)));
}

TEdit* TForm1::DisplayField(TDisplayField field) const
{
    // In the order of TDisplayField.
    static constexpr std::array<TEdit * Ui::TForm1::*, DisplayFieldCount> fields{
        &Ui::TForm1::Edit3,  &Ui::TForm1::Edit4,  &Ui::TForm1::Edit5,  &Ui::TForm1::Edit6,
        &Ui::TForm1::Edit7,  &Ui::TForm1::Edit8,  &Ui::TForm1::Edit9,  &Ui::TForm1::Edit10,
        &Ui::TForm1::Edit11, &Ui::TForm1::Edit12, &Ui::TForm1::Edit13, &Ui::TForm1::Edit14,
        &Ui::TForm1::Edit16, &Ui::TForm1::Edit17, &Ui::TForm1::Edit18,
    };
    return this->*fields[static_cast<std::size_t>(field)];
}

void TForm1::Publish(const TCrossRefresh& refresh)
{
    for (const TFieldText& write : refresh)
        DisplayField(write.Field)->SetText(write.Text);
}
