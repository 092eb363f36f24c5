#include "tedit.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QPainter>
#include <qdrawutil.h>

#include "typinglimit.h"

#include <limits>
#include <utility>

namespace
{

// What a user may type or paste into a field: Qt's own limit.
constexpr int typingLimit = 32767;
// The sunken client edge around the text.
constexpr int edgeWidth = 2;

} // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent)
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
        typingLimit, [this] { return lengthBeforeEdit; }, this));

    // Hidden selection: an inactive window's field shows none.
    QPalette colours = palette();
    colours.setColor(QPalette::Inactive, QPalette::Highlight,
                     colours.color(QPalette::Inactive, QPalette::Base));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     colours.color(QPalette::Inactive, QPalette::Text));
    setPalette(colours);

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
    setText(newText);
}

int TEdit::AutoHeight() const
{
    return QFontMetrics(font()).height() + 4 * edgeWidth;
}

void TEdit::focusInEvent(QFocusEvent* event)
{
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
    QLineEdit::focusOutEvent(event);
}

void TEdit::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    qDrawWinPanel(&painter, rect(), palette(), true, nullptr);
}
