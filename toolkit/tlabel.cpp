#include "tlabel.h"

TLabel::TLabel(QWidget* parent) : QLabel(parent)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

void TLabel::AutoSize()
{
    resize(fontMetrics().size(Qt::TextSingleLine, text()));
}
