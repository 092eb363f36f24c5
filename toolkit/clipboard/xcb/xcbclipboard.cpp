// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "clipboardlog.h"
#include "clipboardreader.h"
#include "pastedtext.h"
#include "xcbreply.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <qpa/qplatformnativeinterface.h>

#include <poll.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace
{

// The part of a paste's time that the last transfer may take to end before
// it is abandoned.
constexpr auto finishTimeout = std::chrono::seconds(1);

// The atoms of a paste.
enum PasteAtom : std::size_t {
    Clipboard,
    Utf8String,
    Targets,
    Incremental,
    PasteProperty,
    PasteAtomCount
};
constexpr std::array<std::string_view, PasteAtomCount> pasteAtomNames = {
    "CLIPBOARD", "UTF8_STRING", "TARGETS", "INCR", "SARVELO_PASTE"};

// The next event of the given type that `wanted` accepts, or none once the
// deadline has passed or the connection broke.
XcbEvent waitFor(xcb_connection_t* connection, std::uint8_t type, const PasteDeadline& deadline,
                 const std::function<bool(const xcb_generic_event_t*)>& wanted)
{
    for (;;) {
        while (auto event = NextXcbEvent(connection)) {
            if ((event->response_type & 0x7f) == type && wanted(event.get()))
                return event;
        }
        if (xcb_connection_has_error(connection) || deadline.Passed())
            return nullptr;
        pollfd socket{xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&socket, 1, deadline.MillisecondsLeft());
    }
}

// The X server's time of the event Qt is handling, which is the one that
// asked for the paste: a request for a selection names it, so that an owner
// that took the selection after the user asked does not answer (ICCCM 2.2).
// CurrentTime where Qt has seen no event with a time yet.
xcb_timestamp_t timeOfTheEventHandled()
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    QScreen* screen = QGuiApplication::primaryScreen();
    const auto time = static_cast<xcb_timestamp_t>(reinterpret_cast<quintptr>(
        native && screen ? native->nativeResourceForScreen("apptime", screen) : nullptr));
    return time != 0 ? time : xcb_timestamp_t{XCB_CURRENT_TIME};
}

// One connection with a hidden window that receives the text. It lives as
// long as the program, as Qt's own clipboard window does: owners such as
// xclip fail when a requestor's window goes away just after a transfer.
class Requestor
{
public:
    Requestor()
        : connection(xcb_connect(nullptr, &screenNumber)),
          atoms(InternAtoms(connection, pasteAtomNames))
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

    // Asks the selection's owner for its text as UTF-8, as of `time`, and
    // reads at most `wanted` bytes of it by `deadline`; no value when the
    // owner has no UTF-8 text. A transfer that is not done by then gives
    // nothing, not a part, and is abandoned.
    std::optional<QByteArray> Read(QClipboard::Mode mode, xcb_timestamp_t time,
                                   std::uint32_t wanted, const PasteDeadline& deadline)
    {
        std::optional<bool> answered = Request(mode, atoms[Utf8String], time, deadline);
        // An owner without UTF8_STRING may name UTF-8 text otherwise: a
        // Wayland compositor hands on its programs' MIME types as targets.
        if (answered && !*answered) {
            const std::optional<xcb_atom_t> target = Utf8Target(mode, time, deadline);
            if (target)
                answered = Request(mode, *target, time, deadline);
            else if (deadline.Passed())
                answered = std::nullopt;
        }
        if (!answered) {
            qCDebug(ClipboardLog, "X11: the owner did not answer by the paste's deadline");
            Abandon();           // it may answer yet, into the next paste
            return QByteArray(); // the owner never answered: nothing to paste
        }
        if (!*answered) {
            qCDebug(ClipboardLog, "X11: the owner has no UTF-8 text");
            return std::nullopt;
        }

        auto first = Get(wanted);
        if (!first)
            return QByteArray();
        QByteArray text;
        if (first->type != atoms[Incremental]) {
            Append(text, first.get());
            xcb_delete_property(connection, window, property);
        } else if (!ReadChunks(text, wanted, deadline)) {
            qCDebug(ClipboardLog,
                    "X11: gave up the owner's incremental transfer at the paste's deadline, "
                    "%lld bytes in",
                    static_cast<long long>(text.size()));
            Abandon();
            return QByteArray();
        }
        if (text.isEmpty())
            qCDebug(ClipboardLog, "X11: the owner sent nothing");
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

    // Skips chunks until the owner has sent its last one, goes quiet, or the
    // deadline passes; an owner still sending then is abandoned. True when
    // the transfer ended.
    bool SkipToTheEnd(const PasteDeadline& deadline)
    {
        while (SkipArrivedChunks()) {
            pollfd socket{Socket(), POLLIN, 0};
            if (deadline.Passed() || poll(&socket, 1, deadline.MillisecondsLeft()) <= 0) {
                qCDebug(ClipboardLog, "X11: the last paste's transfer did not end in time");
                Abandon();
                return false;
            }
        }
        return true;
    }

    // Gives up the transfer under way: its owner may go on writing into this
    // window's property, so the next paste takes a new connection and window.
    void Abandon()
    {
        abandoned = true;
        transferring = false;
    }
    [[nodiscard]] bool Abandoned() const { return abandoned; }

    // Whether the owner still has chunks to send.
    [[nodiscard]] bool Transferring() const { return transferring; }
    [[nodiscard]] int Socket() const { return xcb_get_file_descriptor(connection); }

    // Takes the chunks that have arrived without reading them, so that the
    // owner goes on to its end; false once it has sent the last one or the
    // connection broke.
    bool SkipArrivedChunks()
    {
        while (auto event = NextXcbEvent(connection)) {
            if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY ||
                !IsNextChunk(reinterpret_cast<const xcb_property_notify_event_t*>(event.get())))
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
    // Asks the owner to convert the selection to UTF-8 into our property:
    // true once it has, false when it has no such text, none when it did not
    // answer by the deadline.
    std::optional<bool> Request(QClipboard::Mode mode, xcb_atom_t target, xcb_timestamp_t time,
                                const PasteDeadline& deadline)
    {
        const xcb_atom_t selection =
            mode == QClipboard::Clipboard ? atoms[Clipboard] : xcb_atom_t{XCB_ATOM_PRIMARY};
        // Nothing of an earlier transfer that its owner gave up is left over.
        while (NextXcbEvent(connection)) {
        }
        xcb_delete_property(connection, window, property);
        transferring = false;
        holdingChunk = false;
        deletedAt.reset();
        xcb_convert_selection(connection, window, selection, target, property, time);
        xcb_flush(connection);

        const auto notified = waitFor(connection, XCB_SELECTION_NOTIFY, deadline, [this](auto* e) {
            return reinterpret_cast<const xcb_selection_notify_event_t*>(e)->requestor == window;
        });
        if (!notified)
            return std::nullopt;
        return reinterpret_cast<xcb_selection_notify_event_t*>(notified.get())->property !=
               XCB_ATOM_NONE;
    }

    // The owner's best spelling of UTF-8 text among its targets, other than
    // UTF8_STRING; none when it has none, or did not say by the deadline.
    std::optional<xcb_atom_t> Utf8Target(QClipboard::Mode mode, xcb_timestamp_t time,
                                         const PasteDeadline& deadline)
    {
        if (Request(mode, atoms[Targets], time, deadline) != true)
            return std::nullopt;
        const auto reply = Get(4 * 1024);
        xcb_delete_property(connection, window, property);
        if (!reply || reply->format != 32 || reply->type != XCB_ATOM_ATOM)
            return std::nullopt;
        const auto* targets = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        const int count = xcb_get_property_value_length(reply.get()) / 4;
        std::vector<xcb_get_atom_name_cookie_t> asked;
        asked.reserve(static_cast<std::size_t>(std::max(count, 0)));
        for (int n = 0; n < count; ++n)
            asked.push_back(xcb_get_atom_name(connection, targets[n]));
        std::optional<xcb_atom_t> best;
        int bestRank = 0;
        for (int n = 0; n < count; ++n) {
            const auto name = XcbAnswer(xcb_get_atom_name_reply, connection, asked[n]);
            if (!name || targets[n] == atoms[Utf8String])
                continue;
            const std::optional<int> rank = Utf8TextRank(std::string_view(
                xcb_get_atom_name_name(name.get()),
                static_cast<std::size_t>(xcb_get_atom_name_name_length(name.get()))));
            if (rank && (!best || *rank < bestRank)) {
                best = targets[n];
                bestRank = *rank;
            }
        }
        return best;
    }

    // Reads an incremental transfer's chunks into `text` until it holds
    // `wanted` bytes or the owner sent its last, empty chunk; false when the
    // owner did neither by the deadline.
    bool ReadChunks(QByteArray& text, std::uint32_t wanted, const PasteDeadline& deadline)
    {
        // Each chunk is sent after the last was deleted; only what is wanted
        // is read.
        transferring = true;
        NextChunk();
        while (static_cast<std::uint32_t>(text.size()) < wanted) {
            if (!waitFor(connection, XCB_PROPERTY_NOTIFY, deadline, [this](auto* e) {
                    return IsNextChunk(reinterpret_cast<const xcb_property_notify_event_t*>(e));
                }))
                return false;
            auto chunk = Get(wanted - static_cast<std::uint32_t>(text.size()));
            if (!chunk)
                return false;
            if (xcb_get_property_value_length(chunk.get()) == 0) {
                transferring = false;
                return true;
            }
            Append(text, chunk.get());
            // The chunk that completes the text is left in place for now, so
            // that the owner sends nothing more while the field takes it in.
            if (static_cast<std::uint32_t>(text.size()) >= wanted) {
                holdingChunk = true;
                return true;
            }
            NextChunk();
        }
        return true;
    }

    // Whether a notice about our property announces the owner's next chunk.
    // The owner sends each chunk after the last was deleted, and the X server
    // dates its notices: a new value told before that deletion, or dated
    // earlier, came out of order (left over from a transfer given up, or sent
    // by a confused owner) and is passed over, as Qt's own reader passes over
    // chunks older than the last one it took.
    bool IsNextChunk(const xcb_property_notify_event_t* notify)
    {
        if (notify->window != window || notify->atom != property)
            return false;
        if (notify->state == XCB_PROPERTY_DELETE) {
            deletedAt = notify->time;
            return false;
        }
        if (!deletedAt || notify->time < *deletedAt) {
            qCDebug(ClipboardLog, "X11: passed over a chunk out of order, dated %u",
                    static_cast<unsigned>(notify->time));
            return false;
        }
        deletedAt.reset(); // the next chunk follows the next deletion
        return true;
    }

    XcbReply<xcb_get_property_reply_t> Get(std::uint32_t bytes)
    {
        // The length is counted in 32-bit units.
        return XcbAnswer(xcb_get_property_reply, connection,
                         xcb_get_property(connection, 0, window, property,
                                          XCB_GET_PROPERTY_TYPE_ANY, 0, (bytes + 3) / 4));
    }

    static void Append(QByteArray& text, xcb_get_property_reply_t* reply)
    {
        if (reply->format == 8)
            text.append(static_cast<const char*>(xcb_get_property_value(reply)),
                        xcb_get_property_value_length(reply));
    }

    int screenNumber = 0;
    xcb_connection_t* connection;
    std::array<xcb_atom_t, PasteAtomCount> atoms;
    xcb_window_t window = XCB_WINDOW_NONE;
    // Where the owner puts the text, on our window.
    const xcb_atom_t property = atoms[PasteProperty];
    bool transferring = false;
    bool holdingChunk = false;
    bool abandoned = false;
    // When the X server deleted the last chunk, until the next one came.
    std::optional<xcb_timestamp_t> deletedAt;
};

// Lets an owner that sends in chunks finish after the field has what it
// keeps, as owners expect a transfer to end. Nothing more is read; it ends
// with the last chunk, or abandons the transfer when the owner goes quiet.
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
    // last one finish, until the deadline; one not done by then is abandoned.
    static void FinishActive(const PasteDeadline& deadline)
    {
        if (!active)
            return;
        ChunkSkipper* skipper = active;
        skipper->requestor->ReleaseChunk();
        skipper->requestor->SkipToTheEnd(deadline);
        skipper->Finish();
    }

private:
    explicit ChunkSkipper(Requestor& requestor)
        : QObject(QCoreApplication::instance()), requestor(&requestor),
          arrivals(requestor.Socket(), QSocketNotifier::Read)
    {
        quiet.setSingleShot(true);
        connect(&quiet, &QTimer::timeout, this, [this] {
            qCDebug(ClipboardLog, "X11: the owner went quiet before its transfer's end");
            this->requestor->Abandon();
            Finish();
        });
        connect(&arrivals, &QSocketNotifier::activated, this, [this] {
            if (this->requestor->SkipArrivedChunks())
                quiet.start(PasteDeadline::span);
            else
                Finish();
        });
        // The owner goes on once the field has taken the text in and the
        // window has been painted: a timer runs after the posted events that
        // repaint it (a zero timer would be a posted event, and run first).
        painted.setSingleShot(true);
        connect(&painted, &QTimer::timeout, this, [this] {
            this->requestor->ReleaseChunk();
            quiet.start(PasteDeadline::span);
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

// X11, on a connection of the toolkit's own: another program's clipboard is
// asked for only what the field keeps, and its transfer is let end or
// abandoned apart from the paste.
class XcbClipboardReader final : public ClipboardReader
{
public:
    std::optional<QString> StartOfText(QClipboard::Mode mode, qsizetype space,
                                       const PasteDeadline& deadline) override
    {
        if (mode != QClipboard::Clipboard && mode != QClipboard::Selection)
            return std::nullopt;
        const xcb_timestamp_t time = timeOfTheEventHandled();
        ChunkSkipper::FinishActive(deadline.Within(finishTimeout));
        Requestor* requestor = Shared();
        if (!requestor) {
            qCDebug(ClipboardLog, "X11: no connection of the reader's own to the X server");
            return std::nullopt;
        }
        const std::uint32_t wanted = Utf8BytesFor(space);
        std::optional<QByteArray> bytes = requestor->Read(mode, time, wanted, deadline);
        if (requestor->Transferring())
            ChunkSkipper::Start(*requestor);
        if (!bytes)
            return std::nullopt;
        return StartOfUtf8(*std::move(bytes), wanted, space);
    }

private:
    // The requestor of the next paste: a new one after a transfer was
    // abandoned or the connection broke.
    Requestor* Shared()
    {
        if (!requestor || !requestor->Ready() || requestor->Abandoned())
            requestor = std::make_unique<Requestor>();
        return requestor->Ready() ? requestor.get() : nullptr;
    }

    std::unique_ptr<Requestor> requestor;
};

} // namespace

std::unique_ptr<ClipboardReader> MakeXcbClipboardReader()
{
    return std::make_unique<XcbClipboardReader>();
}
