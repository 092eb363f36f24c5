// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "selection.h"

#include "fieldroom.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

namespace
{

using Clock = std::chrono::steady_clock;

// As long as Qt itself waits for a clipboard owner.
constexpr auto ownerTimeout = std::chrono::seconds(5);

template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <class T> Reply<T> adopt(T* reply)
{
    return Reply<T>(reply, &std::free);
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const auto reply = adopt(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The next event of the given type that `wanted` accepts, or none once the
// deadline has passed or the connection broke.
Reply<xcb_generic_event_t> waitFor(xcb_connection_t* connection, std::uint8_t type,
                                   Clock::time_point deadline,
                                   const std::function<bool(const xcb_generic_event_t*)>& wanted)
{
    for (;;) {
        while (auto event = adopt(xcb_poll_for_event(connection))) {
            if ((event->response_type & 0x7f) == type && wanted(event.get()))
                return event;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (xcb_connection_has_error(connection) || left.count() <= 0)
            return adopt<xcb_generic_event_t>(nullptr);
        pollfd socket{xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&socket, 1, static_cast<int>(left.count()));
    }
}

// One connection with a hidden window that receives the text. It lives as
// long as the program, as Qt's own clipboard window does: owners such as
// xclip fail when a requestor's window goes away just after a transfer.
class Requestor
{
public:
    Requestor() : connection(xcb_connect(nullptr, &screenNumber))
    {
        if (xcb_connection_has_error(connection))
            return;
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int n = 0; n < screenNumber && screens.rem > 0; ++n)
            xcb_screen_next(&screens);
        if (screens.rem == 0)
            return;
        window = xcb_generate_id(connection);
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screens.data->root, 0, 0, 1, 1,
                          0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &events);
    }
    ~Requestor()
    {
        if (window != XCB_WINDOW_NONE)
            xcb_destroy_window(connection, window);
        xcb_flush(connection);
        xcb_disconnect(connection);
    }
    Requestor(const Requestor&) = delete;
    Requestor& operator=(const Requestor&) = delete;

    [[nodiscard]] bool Ready() const
    {
        return window != XCB_WINDOW_NONE && !xcb_connection_has_error(connection);
    }

    // Asks the selection's owner for its text as UTF-8 and reads at most
    // `wanted` bytes of it; no value when the owner has no UTF-8 text.
    std::optional<QByteArray> Read(QClipboard::Mode mode, std::uint32_t wanted)
    {
        const xcb_atom_t selection = mode == QClipboard::Clipboard ? atom(connection, "CLIPBOARD")
                                                                   : xcb_atom_t{XCB_ATOM_PRIMARY};
        const xcb_atom_t utf8 = atom(connection, "UTF8_STRING");
        const xcb_atom_t incremental = atom(connection, "INCR");
        property = atom(connection, "SARVELO_PASTE");
        // Nothing of an earlier transfer that its owner gave up is left over.
        while (adopt(xcb_poll_for_event(connection))) {
        }
        xcb_delete_property(connection, window, property);
        transferring = false;
        holdingChunk = false;
        xcb_convert_selection(connection, window, selection, utf8, property, XCB_CURRENT_TIME);
        xcb_flush(connection);

        const Clock::time_point deadline = Clock::now() + ownerTimeout;
        const auto notified = waitFor(connection, XCB_SELECTION_NOTIFY, deadline, [this](auto* e) {
            return reinterpret_cast<const xcb_selection_notify_event_t*>(e)->requestor == window;
        });
        if (!notified)
            return QByteArray(); // the owner never answered: nothing to paste
        if (reinterpret_cast<xcb_selection_notify_event_t*>(notified.get())->property ==
            XCB_ATOM_NONE)
            return std::nullopt;

        QByteArray text;
        auto first = Get(wanted);
        if (!first)
            return QByteArray();
        if (first->type != incremental) {
            Append(text, first.get());
            xcb_delete_property(connection, window, property);
            return text;
        }
        // The owner sends large texts in chunks, each after the last was
        // deleted, and ends with an empty one. Only what is wanted is read.
        transferring = true;
        NextChunk();
        while (static_cast<std::uint32_t>(text.size()) < wanted) {
            if (!waitFor(connection, XCB_PROPERTY_NOTIFY, Clock::now() + ownerTimeout,
                         [this](auto* e) {
                             auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(e);
                             return notify->window == window && notify->atom == property &&
                                    notify->state == XCB_PROPERTY_NEW_VALUE;
                         }))
                break;
            auto chunk = Get(wanted - static_cast<std::uint32_t>(text.size()));
            if (!chunk)
                break;
            if (xcb_get_property_value_length(chunk.get()) == 0) {
                transferring = false;
                break;
            }
            Append(text, chunk.get());
            // The chunk that completes the text is left in place for now, so
            // that the owner sends nothing more while the field takes it in.
            if (static_cast<std::uint32_t>(text.size()) >= wanted) {
                holdingChunk = true;
                break;
            }
            NextChunk();
        }
        return text;
    }

    // Deletes the chunk that was read, which asks the owner for the next.
    void NextChunk()
    {
        xcb_delete_property(connection, window, property);
        xcb_flush(connection);
        holdingChunk = false;
    }

    // Lets go of the chunk that Read left in place, if it still holds one.
    void ReleaseChunk()
    {
        if (holdingChunk)
            NextChunk();
    }

    // Skips chunks until the owner has sent its last one or goes quiet.
    void SkipToTheEnd()
    {
        while (SkipArrivedChunks()) {
            pollfd socket{Socket(), POLLIN, 0};
            if (poll(&socket, 1,
                     static_cast<int>(std::chrono::milliseconds(ownerTimeout).count())) <= 0)
                break;
        }
        transferring = false;
    }

    // Whether the owner still has chunks to send.
    [[nodiscard]] bool Transferring() const { return transferring; }
    [[nodiscard]] int Socket() const { return xcb_get_file_descriptor(connection); }

    // Takes the chunks that have arrived without reading them, so that the
    // owner goes on to its end; false once it has sent the last one or the
    // connection broke.
    bool SkipArrivedChunks()
    {
        while (auto event = adopt(xcb_poll_for_event(connection))) {
            auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY || notify->atom != property ||
                notify->state != XCB_PROPERTY_NEW_VALUE)
                continue;
            const auto chunk = Get(0);
            NextChunk();
            if (!chunk || chunk->bytes_after == 0)
                transferring = false;
        }
        if (xcb_connection_has_error(connection))
            transferring = false;
        return transferring;
    }

private:
    Reply<xcb_get_property_reply_t> Get(std::uint32_t bytes)
    {
        // The length is counted in 32-bit units.
        return adopt(
            xcb_get_property_reply(connection,
                                   xcb_get_property(connection, 0, window, property,
                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, (bytes + 3) / 4),
                                   nullptr));
    }

    static void Append(QByteArray& text, xcb_get_property_reply_t* reply)
    {
        if (reply->format == 8)
            text.append(static_cast<const char*>(xcb_get_property_value(reply)),
                        xcb_get_property_value_length(reply));
    }

    int screenNumber = 0;
    xcb_connection_t* connection;
    xcb_window_t window = XCB_WINDOW_NONE;
    xcb_atom_t property = XCB_ATOM_NONE;
    bool transferring = false;
    bool holdingChunk = false;
};

// Lets an owner that sends in chunks finish after the field has what it
// keeps, as owners expect a transfer to end. Nothing more is read; it ends
// with the last chunk, or when the owner goes quiet.
class ChunkSkipper : public QObject
{
public:
    // Starts skipping what `requestor` is still being sent; the skipper
    // belongs to the application and deletes itself once done.
    static void Start(Requestor& requestor) { active = new ChunkSkipper(requestor); }

    ~ChunkSkipper() override
    {
        if (active == this)
            active = nullptr;
    }

    // An owner may serve one transfer at a time: a new paste first lets the
    // last one finish.
    static void FinishActive()
    {
        if (!active)
            return;
        active->requestor->ReleaseChunk();
        active->requestor->SkipToTheEnd();
        active->Finish();
    }

private:
    explicit ChunkSkipper(Requestor& requestor)
        : QObject(QCoreApplication::instance()), requestor(&requestor),
          arrivals(requestor.Socket(), QSocketNotifier::Read)
    {
        quiet.setSingleShot(true);
        connect(&quiet, &QTimer::timeout, this, &ChunkSkipper::Finish);
        connect(&arrivals, &QSocketNotifier::activated, this, [this] {
            if (this->requestor->SkipArrivedChunks())
                quiet.start(ownerTimeout);
            else
                Finish();
        });
        // The owner goes on once the field has taken the text in and the
        // window has been painted: a timer runs after the posted events that
        // repaint it (a zero timer would be a posted event, and run first).
        painted.setSingleShot(true);
        connect(&painted, &QTimer::timeout, this, [this] {
            this->requestor->ReleaseChunk();
            quiet.start(ownerTimeout);
        });
        painted.start(std::chrono::milliseconds(10));
    }

    void Finish()
    {
        arrivals.setEnabled(false);
        painted.stop();
        quiet.stop();
        if (active == this)
            active = nullptr;
        deleteLater();
    }

    static inline ChunkSkipper* active = nullptr;

    Requestor* requestor;
    QSocketNotifier arrivals;
    QTimer painted;
    QTimer quiet;
};

Requestor* sharedRequestor()
{
    static std::unique_ptr<Requestor> shared;
    if (!shared || !shared->Ready())
        shared = std::make_unique<Requestor>();
    return shared->Ready() ? shared.get() : nullptr;
}

} // namespace

std::optional<QString> X11SelectionStart(QClipboard::Mode mode, qsizetype room)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt;
    // The program's own clipboard text is in memory already.
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (mode == QClipboard::Clipboard ? clipboard->ownsClipboard() : clipboard->ownsSelection())
        return std::nullopt;
    if (mode != QClipboard::Clipboard && mode != QClipboard::Selection)
        return std::nullopt;

    ChunkSkipper::FinishActive();
    Requestor* requestor = sharedRequestor();
    if (!requestor)
        return std::nullopt;
    // A UTF-16 unit takes at most three bytes of UTF-8, so this holds `room`
    // units and the character after them, which decides a cut surrogate pair.
    const auto wanted = static_cast<std::uint32_t>(std::min<qsizetype>(room, 1 << 28) * 3 + 4);
    std::optional<QByteArray> bytes = requestor->Read(mode, wanted);
    if (requestor->Transferring())
        ChunkSkipper::Start(*requestor);
    if (!bytes)
        return std::nullopt;
    if (static_cast<std::uint32_t>(bytes->size()) >= wanted) {
        // Cut short: the last character may be incomplete, and is not needed.
        qsizetype end = bytes->size() - 1;
        while (end > 0 && (static_cast<unsigned char>(bytes->at(end)) & 0xC0) == 0x80)
            --end;
        bytes->truncate(end);
    }
    return LeadingPart(QString::fromUtf8(*bytes), room).toString();
}
