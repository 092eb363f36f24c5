#include "tform.h"

#include "tedit.h"
#include "tlabel.h"
#include "tplatform.h"

#include <QEvent>
#include <QFontMetrics>
#include <QScreen>
#include <QVBoxLayout>

#include <stdexcept>

namespace
{

// a * b / c rounded to the nearest integer, as layouts are scaled.
int mulDiv(int a, int b, int c)
{
    const long long product = static_cast<long long>(a) * b;
    return static_cast<int>((product + (product >= 0 ? c / 2 : -c / 2)) / c);
}

// The controls of a form: its child widgets apart from the scroll area.
QList<QWidget*> controlsOf(QWidget* parent, QWidget* except)
{
    QList<QWidget*> controls;
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && widget != except)
            controls.append(widget);
    }
    return controls;
}

} // namespace

TForm::TForm(QWidget* parent)
    : QWidget(parent), scroller(new QScrollArea(this)), surface(new QWidget)
{
    // The client area has the colour of three-dimensional faces.
    setBackgroundRole(QPalette::Window);
    surface->setBackgroundRole(QPalette::Window);
    surface->setAutoFillBackground(true);

    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidgetResizable(true);
    scroller->setWidget(surface);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroller);
}

void TForm::Load()
{
    ReadDescription();
    storedWidth = width();
    storedHeight = height();
    ScaleControls();
    PlaceControlsOnSurface();
    BindHandlers();
    DeliverEvent(FindHandler(onCreate), this);
}

void TForm::ScaleControls()
{
    // The font keeps its size in points on every screen; at the design density
    // it is the pixel height the layout was drawn for.
    const int screenPixelsPerInch = qRound(screen()->logicalDotsPerInch());
    QFont scaledFont = font();
    const qreal points = scaledFont.pointSizeF() > 0
                             ? scaledFont.pointSizeF()
                             : scaledFont.pixelSize() * 72.0 / pixelsPerInch;
    scaledFont.setPixelSize(mulDiv(qRound(points * 100), screenPixelsPerInch, 7200));
    setFont(scaledFont);

    const int newTextHeight = QFontMetrics(scaledFont).height();
    const bool scale = screenPixelsPerInch != pixelsPerInch;
    for (QWidget* control : controlsOf(this, scroller)) {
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

void TForm::PlaceControlsOnSurface()
{
    QSize extent;
    for (QWidget* control : controlsOf(this, scroller)) {
        const bool hidden = control->isHidden();
        const QRect geometry = control->geometry();
        control->setParent(surface);
        control->setGeometry(geometry);
        control->setVisible(!hidden);
        extent = extent.expandedTo(QSize(geometry.right() + 1, geometry.bottom() + 1));
    }
    // Smaller than this, the client area shows scroll bars.
    surface->setMinimumSize(extent);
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
    frameFitted = PlaceOuterFrame(*this, QRect(storedLeft, storedTop, storedWidth, storedHeight));
    show();
    activateWindow();
}

bool TForm::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::WindowActivate:
        FitOuterFrame();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TForm::FitOuterFrame()
{
    // The stored size is the outer frame's, title bar included. The frame is
    // known only once the window manager has framed the window; fit the
    // client area to it then, once, so that later resizing is the user's.
    if (frameFitted || !isVisible() || isMaximized() || isMinimized())
        return;
    const QSize frame = frameGeometry().size() - geometry().size();
    if (frame.width() <= 0 && frame.height() <= 0)
        return; // not framed (yet), or no window manager at all
    frameFitted = true;
    resize(QSize(storedWidth, storedHeight) - frame);
}
