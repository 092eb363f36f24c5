// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "xcbwindowsystem.h"
#include "framemargins.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QtGui/qguiapplication_platform.h>

#include <map>
#include <optional>
#include <vector>

namespace
{

// The values of a window's property made of 32-bit items (CARDINAL, ATOM).
std::vector<uint32_t> property32(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                                 xcb_atom_t type)
{
    if (name == XCB_ATOM_NONE)
        return {};
    const auto reply = XcbAnswer(xcb_get_property_reply, connection,
                                 xcb_get_property(connection, 0, window, name, type, 0, 1024));
    if (!reply || reply->format != 32 || reply->type != type)
        return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// The outermost window below the root that holds the window: the window
// manager's frame, or the window itself when nothing reparented it.
std::optional<xcb_window_t> topmostAncestor(xcb_connection_t* connection, xcb_window_t window)
{
    for (;;) {
        const auto tree =
            XcbAnswer(xcb_query_tree_reply, connection, xcb_query_tree(connection, window));
        if (!tree)
            return std::nullopt;
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            return window;
        window = tree->parent;
    }
}

// A window's rectangle on the screen, its border included.
std::optional<QRect> screenRect(xcb_connection_t* connection, xcb_window_t window,
                                xcb_window_t root)
{
    const auto geometry =
        XcbAnswer(xcb_get_geometry_reply, connection, xcb_get_geometry(connection, window));
    const auto origin = XcbAnswer(xcb_translate_coordinates_reply, connection,
                                  xcb_translate_coordinates(connection, window, root, 0, 0));
    if (!geometry || !origin)
        return std::nullopt;
    const int border = geometry->border_width;
    return QRect(origin->dst_x - border, origin->dst_y - border, geometry->width + 2 * border,
                 geometry->height + 2 * border);
}

// Tells a window when the window manager moves or resizes its frame window:
// weston, for one, shows the frame before it moves it to its place, and tells
// the window nothing when it does.
class FrameWatcher : public QAbstractNativeEventFilter
{
public:
    void Watch(xcb_connection_t* connection, xcb_window_t frameWindow, QWidget* window)
    {
        if (watched.empty())
            QCoreApplication::instance()->installNativeEventFilter(this);
        if (watched.count(frameWindow))
            return;
        watched[frameWindow] = window;
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, frameWindow, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CONFIGURE_NOTIFY)
            return false;
        const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
        const auto frame = watched.find(configure->window);
        if (frame != watched.end() && configure->event == configure->window && frame->second)
            QCoreApplication::postEvent(frame->second, new QEvent(FrameChangedEvent()));
        return false;
    }

private:
    std::map<xcb_window_t, QPointer<QWidget>> watched;
};

// The frame learnt from the window manager's frame window itself, for window
// managers that do not publish _NET_FRAME_EXTENTS.
QMargins parentFrameMargins(xcb_connection_t* connection, QWidget* widget, xcb_window_t root,
                            QPoint askedPosition)
{
    const auto window = static_cast<xcb_window_t>(widget->winId());
    const std::optional<xcb_window_t> frameWindow = topmostAncestor(connection, window);
    if (!frameWindow || *frameWindow == window)
        return {}; // not framed (yet)
    static FrameWatcher watcher;
    watcher.Watch(connection, *frameWindow, widget);
    const std::optional<QRect> frame = screenRect(connection, *frameWindow, root);
    const std::optional<QRect> client = screenRect(connection, window, root);
    if (!frame || !client)
        return {};
    return FrameOfFrameWindow(*frame, *client, askedPosition);
}

} // namespace

std::unique_ptr<WindowSystem> MakeXcbWindowSystem()
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return nullptr;
    return std::make_unique<XcbWindowSystem>(x11->connection());
}

XcbWindowSystem::XcbWindowSystem(xcb_connection_t* connection) : connection(connection) {}

const XcbAtoms& XcbWindowSystem::Atoms()
{
    if (!atoms)
        atoms.emplace(connection);
    return *atoms;
}

QMargins XcbWindowSystem::FrameMargins(QWidget* window, QPoint askedPosition)
{
    const auto id = static_cast<xcb_window_t>(window->winId());
    const auto tree = XcbAnswer(xcb_query_tree_reply, connection, xcb_query_tree(connection, id));
    if (!tree)
        return {};

    // A window manager that publishes the frame's extents says what its frame
    // is; before it has said so, the frame is not known yet.
    const xcb_atom_t extentsAtom = Atoms()[XcbAtoms::NetFrameExtents];
    const std::vector<uint32_t> extents =
        property32(connection, id, extentsAtom, XCB_ATOM_CARDINAL);
    if (extents.size() == 4)
        return {static_cast<int>(extents[0]), static_cast<int>(extents[2]),
                static_cast<int>(extents[1]), static_cast<int>(extents[3])};
    const std::vector<uint32_t> supported =
        property32(connection, tree->root, Atoms()[XcbAtoms::NetSupported], XCB_ATOM_ATOM);
    for (const uint32_t atom : supported) {
        if (atom == extentsAtom)
            return {};
    }
    return parentFrameMargins(connection, window, tree->root, askedPosition);
}

QMargins FrameOfFrameWindow(QRect frameWindow, QRect client, QPoint askedPosition)
{
    QMargins margins(client.left() - frameWindow.left(), client.top() - frameWindow.top(),
                     frameWindow.right() - client.right(), frameWindow.bottom() - client.bottom());

    // The window manager puts the drawn frame's corner where the window asked
    // for it (north-west gravity), so what lies before that corner is shadow;
    // a shadow as wide on every side is taken off every side. A frame window
    // elsewhere (not placed yet, or placed by the window manager's own choice)
    // tells nothing of a shadow, and all of it counts as frame.
    const QPoint shadow = askedPosition - frameWindow.topLeft();
    const int width = shadow.x();
    if (width > 0 && shadow.y() == width && width < margins.left() && width < margins.top() &&
        width < margins.right() && width < margins.bottom())
        margins -= QMargins(width, width, width, width);
    return margins;
}
