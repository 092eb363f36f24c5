// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "tform.h"

#include "framemargins.h"
#include "taccessible.h"
#include "tedit.h"
#include "tlabel.h"
#include "windowsystem.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QScreen>
#include <QScrollArea>
#include <QWindow>

#include <stdexcept>

namespace
{

// a * b / c rounded to the nearest integer, as layouts are scaled.
int mulDiv(int a, int b, int c)
{
    const long long product = static_cast<long long>(a) * b;
    return static_cast<int>((product + (product >= 0 ? c / 2 : -c / 2)) / c);
}

// The controls on a form's client surface: its child widgets.
QList<QWidget*> controlsOn(QWidget* surface)
{
    return surface->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

// A palette whose selection is hidden in inactive windows: a field of an
// inactive window shows no selection.
QPalette hidingInactiveSelection(QPalette colours)
{
    colours.setColor(QPalette::Inactive, QPalette::Highlight,
                     colours.color(QPalette::Inactive, QPalette::Base));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     colours.color(QPalette::Inactive, QPalette::Text));
    return colours;
}

// Keeps the focus events away from a widget while it lives: Qt takes the focus
// from a field whose ancestor moves to a new parent, and the form gives it
// straight back. A field that heard of it would lose its selection.
class FocusEventsHeldBack : public QObject
{
public:
    explicit FocusEventsHeldBack(QWidget* widget) : widget(widget)
    {
        if (widget)
            widget->installEventFilter(this);
    }
    ~FocusEventsHeldBack() override
    {
        if (widget)
            widget->removeEventFilter(this);
    }
    FocusEventsHeldBack(const FocusEventsHeldBack&) = delete;
    FocusEventsHeldBack& operator=(const FocusEventsHeldBack&) = delete;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusAboutToChange:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            return true;
        default:
            return false;
        }
    }

private:
    QWidget* widget;
};

} // namespace

TForm::TForm(QWidget* parent) : QWidget(parent), surface(new QWidget(this))
{
    // The client area has the colour of three-dimensional faces.
    setBackgroundRole(QPalette::Window);
    surface->setObjectName(TFormSurfaceName);
    surface->setBackgroundRole(QPalette::Window);
    // Set on the surface before the controls exist, so that every field placed
    // there inherits it instead of each resolving a palette of its own.
    surface->setPalette(hidingInactiveSelection(palette()));
}

QWidget* TForm::ControlParent(QWidget* owner)
{
    auto* form = qobject_cast<TForm*>(owner);
    return form ? form->surface : owner;
}

void TForm::Load()
{
    ReadDescription();
    storedWidth = width();
    storedHeight = height();
    ScaleControls();
    FitSurfaceToControls();
    BindHandlers();
    DeliverEvent(FindHandler(onCreate), this);
}

int TForm::ScreenPixelsPerInch() const
{
    return qRound(screen()->logicalDotsPerInch());
}

int TForm::ScreenPixelsOf(qreal points) const
{
    return mulDiv(qRound(points * 100), ScreenPixelsPerInch(), 7200);
}

void TForm::AdaptDesignFont()
{
    // Done as soon as the description sets the font, before any control
    // inherits it: set again later, it would be resolved again by every one.
    QFont adapted = font();
    // The font keeps its size in points on every screen: in pixels, this
    // screen's.
    if (adapted.pointSizeF() > 0) {
        designPoints = adapted.pointSizeF();
        adapted.setPixelSize(ScreenPixelsOf(designPoints));
    }
    // A design face that is not installed would be looked up through the font
    // matcher's whole fallback list for each new font; naming its installed
    // stand-ins at once saves that search, and picks the stand-in the
    // platform chose, not the matcher's.
    const QString family = adapted.family();
    const QStringList families = QFontDatabase::families();
    if (!families.contains(family, Qt::CaseInsensitive)) {
        QStringList installed;
        for (const QString& standIn : QFont::substitutes(family)) {
            if (families.contains(standIn, Qt::CaseInsensitive))
                installed.append(standIn);
        }
        if (!installed.isEmpty())
            adapted.setFamilies(installed);
    }
    if (adapted != font())
        setFont(adapted);
}

void TForm::ScaleControls()
{
    // At the design density, the font is the pixel height the layout was drawn
    // for; a font that the description gave in pixels is in that density's.
    const int screenPixelsPerInch = ScreenPixelsPerInch();
    QFont scaledFont = font();
    const qreal points =
        designPoints > 0 ? designPoints : scaledFont.pixelSize() * 72.0 / pixelsPerInch;
    scaledFont.setPixelSize(ScreenPixelsOf(points));
    setFont(scaledFont);

    const int newTextHeight = QFontMetrics(scaledFont).height();
    const bool scale = screenPixelsPerInch != pixelsPerInch;
    for (QWidget* control : controlsOn(surface)) {
        QRect geometry = control->geometry();
        if (scale) {
            geometry = QRect(mulDiv(geometry.x(), newTextHeight, textHeight),
                             mulDiv(geometry.y(), newTextHeight, textHeight),
                             mulDiv(geometry.width(), newTextHeight, textHeight),
                             mulDiv(geometry.height(), newTextHeight, textHeight));
        }
        if (auto* edit = qobject_cast<TEdit*>(control))
            geometry.setHeight(edit->AutoHeight());
        control->setGeometry(geometry);
        if (auto* label = qobject_cast<TLabel*>(control))
            label->AutoSize();
    }
}

void TForm::FitSurfaceToControls()
{
    QSize extent;
    for (QWidget* control : controlsOn(surface)) {
        const QRect geometry = control->geometry();
        extent = extent.expandedTo(QSize(geometry.right() + 1, geometry.bottom() + 1));
    }
    // Smaller than this, the client area shows scroll bars.
    surface->setMinimumSize(extent);
    FitClientArea();
}

TNotifyEvent TForm::FindHandler(const QString& name) const
{
    if (name.isEmpty())
        return {};
    const auto handler = handlers.find(name.toStdString());
    if (handler == handlers.end())
        throw std::logic_error("The form's description names an unknown handler: " +
                               name.toStdString());
    return handler->second;
}

void TForm::BindHandlers()
{
    for (TEdit* edit : surface->findChildren<TEdit*>())
        edit->BindOnChange(FindHandler(edit->OnChange()));
}

void TForm::Show()
{
    // Where the window system knows the frame before the window is shown,
    // the window is placed exactly; elsewhere the frame is the window until a
    // window manager has framed it, and the fit follows.
    placedExactly = RunningWindowSystem().PlaceOuterFrame(
        *this, QRect(storedLeft, storedTop, storedWidth, storedHeight));
    // By the time the window is first exposed, a window manager has framed
    // it: the one event that always comes, whatever else it says or not.
    winId();
    windowHandle()->installEventFilter(this);
    show();
    activateWindow();
}

bool TForm::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
        FitOuterFrame();
        break;
    case QEvent::FontChange:
        AdaptDesignFont();
        break;
    case QEvent::PaletteChange:
        // A new system palette (a dark theme, say) brings new field colours.
        surface->setPalette(hidingInactiveSelection(palette()));
        break;
    default:
        if (event->type() == FrameChangedEvent())
            FitOuterFrame();
        break;
    }
    return QWidget::event(event);
}

bool TForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose)
        FitOuterFrame();
    return QWidget::eventFilter(watched, event);
}

void TForm::FitOuterFrame()
{
    // The stored size is the outer frame's, title bar included. The frame is
    // known only once the window manager has framed the window, and some
    // window managers still move their frame after showing it, which tells
    // more of it (weston's frame window holds a shadow); so the fit follows
    // the frame for as long as the window keeps the stored or the fitted
    // size. Once the user resizes the window, the size is theirs.
    // A frame that the compositor draws without telling stays unknown, and
    // the client area keeps the stored size.
    if (placedExactly || !isVisible() || isMaximized() || isMinimized())
        return;
    const QSize stored(storedWidth, storedHeight);
    if (size() != stored && size() != fittedSize)
        return;
    const QMargins frame = RunningWindowSystem().FrameMargins(this, QPoint(storedLeft, storedTop));
    if (frame.isNull())
        return; // not framed (yet), or no window manager at all
    fittedSize = stored.shrunkBy(frame);
    if (size() == fittedSize)
        return;
    // The client area goes where the frame puts it below the stored corner.
    // A resize alone would send along the position Qt last heard of, which
    // can still be the one asked for the frame's corner: the window manager
    // has framed the window, and Qt has not yet been told where it moved
    // the client (KWin then takes that as the client's place).
    setGeometry(QRect(QPoint(storedLeft + frame.left(), storedTop + frame.top()), fittedSize));
}

void TForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitClientArea();
}

void TForm::FitClientArea()
{
    // The surface is never smaller than the controls on it.
    const QSize extent = surface->minimumSize();
    if (!scroller && (width() < extent.width() || height() < extent.height()))
        MakeScrollable();
    if (scroller)
        scroller->setGeometry(rect());
    else
        surface->setGeometry(rect());
}

void TForm::MakeScrollable()
{
    QWidget* focused = QApplication::focusWidget();
    if (!surface->isAncestorOf(focused))
        focused = nullptr;
    const FocusEventsHeldBack heldBack(focused);

    scroller = new QScrollArea(this);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidgetResizable(true);
    scroller->setGeometry(rect());
    scroller->show();
    scroller->setWidget(surface);
    // Smaller than this, the scroll bars would not fit.
    setMinimumSize(scroller->minimumSizeHint());
    if (focused)
        focused->setFocus(Qt::OtherFocusReason);
}
