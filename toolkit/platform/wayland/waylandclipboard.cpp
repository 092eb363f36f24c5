// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "../pastedtext.h"
#include "waylandwindowsystem.h"

#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <string_view>

namespace
{

using Clock = std::chrono::steady_clock;

// The types of text read, best first: Wayland programs' UTF-8 text, and X11
// programs' through Xwayland.
constexpr std::array<std::string_view, 2> utf8Types = {"text/plain;charset=utf-8", "UTF8_STRING"};
constexpr int noUtf8Type = static_cast<int>(utf8Types.size());

// How long the compositor may take to let a paste's data device go.
constexpr auto releaseTimeout = std::chrono::seconds(1);

int millisecondsUntil(Clock::time_point deadline)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// A file descriptor, closed when it goes.
class Descriptor
{
public:
    explicit Descriptor(int descriptor = -1) : descriptor(descriptor) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    [[nodiscard]] int Get() const { return descriptor; }
    void Close()
    {
        if (descriptor >= 0)
            close(descriptor);
        descriptor = -1;
    }

private:
    int descriptor;
};

} // namespace

// A data device of the toolkit's own beside Qt's, on the display and seat of
// Qt's Wayland client but on an event queue of its own, made for one paste:
// a compositor that sends the focused program's selection to a data device
// as soon as it is made (wlroots does) offers the selection to it, and the
// offer is read as far as the field keeps it. Weston sends it only when the
// focus moves, and serves only a source's newest offer, which is Qt's: it
// offers this device nothing, and Qt's clipboard reads the paste there. Made
// only for a paste, the device never takes a drag from Qt's, to which weston
// would otherwise send it alone.
class WaylandClipboardReader
{
public:
    // None where Qt gives no display, or the compositor no seat or no data
    // device manager.
    static std::unique_ptr<WaylandClipboardReader> Make()
    {
        QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
        auto* display =
            native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"))
                   : nullptr;
        if (!display)
            return nullptr;
        std::unique_ptr<WaylandClipboardReader> reader(new WaylandClipboardReader(display));
        if (!reader->CatchUp(Clock::now() + pasteDeadline) || !reader->manager ||
            !reader->seatOffered)
            return nullptr;
        // Qt has its own seat by now, from the same globals; its native
        // interface hands it out only if it exists.
        reader->seat = static_cast<wl_seat*>(native->nativeResourceForIntegration("wl_seat"));
        if (!reader->seat)
            return nullptr;
        return reader;
    }

    ~WaylandClipboardReader()
    {
        if (manager)
            wl_data_device_manager_destroy(manager);
        wl_registry_destroy(registry);
        wl_proxy_wrapper_destroy(wrapper);
        wl_event_queue_destroy(queue);
    }
    WaylandClipboardReader(const WaylandClipboardReader&) = delete;
    WaylandClipboardReader& operator=(const WaylandClipboardReader&) = delete;

    // The clipboard's text as UTF-8, at most `wanted` bytes of it, read by
    // `deadline`; empty when the owner did not send it by then, none when
    // this device was offered no UTF-8 text, or an empty one.
    std::optional<QByteArray> Read(std::uint32_t wanted, Clock::time_point deadline)
    {
        const DataDevice device(*this);
        if (!CatchUp(deadline))
            return wl_display_get_error(display) ? std::nullopt : std::optional(QByteArray());
        const auto offer = offers.find(selection);
        if (offer == offers.end() || offer->second == noUtf8Type)
            return std::nullopt;

        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0)
            return std::nullopt;
        Descriptor reading(ends[0]);
        {
            const Descriptor writing(ends[1]);
            wl_data_offer_receive(selection, utf8Types.at(offer->second).data(), writing.Get());
            wl_display_flush(display);
        }
        QByteArray text;
        while (static_cast<std::uint32_t>(text.size()) < wanted) {
            pollfd arrival{reading.Get(), POLLIN, 0};
            const int ready = poll(&arrival, 1, millisecondsUntil(deadline));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                return QByteArray(); // not done in time: nothing, not a part
            const qsizetype had = text.size();
            const auto chunk = std::min<std::uint32_t>(wanted - static_cast<std::uint32_t>(had),
                                                       std::uint32_t{1} << 16);
            text.resize(had + chunk);
            const ssize_t got = read(reading.Get(), text.data() + had, chunk);
            if (got < 0 && errno == EINTR) {
                text.resize(had);
                continue;
            }
            text.resize(had + std::max<ssize_t>(got, 0));
            if (got <= 0)
                break; // the whole text
        }
        // An offer that ends before its first byte may be one the compositor
        // does not serve (it closes the pipe itself): Qt's offer tells then.
        if (text.isEmpty())
            return std::nullopt;
        // Closing early tells the owner that nothing more is wanted.
        return text;
    }

private:
    // This device, for as long as one paste takes, with what it was offered.
    class DataDevice
    {
    public:
        explicit DataDevice(WaylandClipboardReader& reader)
            : reader(reader),
              device(wl_data_device_manager_get_data_device(reader.manager, reader.seat))
        {
            wl_data_device_add_listener(device, &deviceListener, &reader);
        }
        ~DataDevice()
        {
            // The compositor may offer the device more until it has let it
            // go, and libwayland (1.21) breaks the connection over an object
            // made for a device it has already forgotten: the device is let
            // go of on the compositor's side first, and forgotten here once
            // the compositor has answered.
            wl_proxy_marshal_flags(reinterpret_cast<wl_proxy*>(device), WL_DATA_DEVICE_RELEASE,
                                   nullptr,
                                   wl_proxy_get_version(reinterpret_cast<wl_proxy*>(device)), 0);
            reader.CatchUp(Clock::now() + releaseTimeout);
            wl_proxy_destroy(reinterpret_cast<wl_proxy*>(device));
            for (const auto& offer : reader.offers)
                wl_data_offer_destroy(offer.first);
            reader.offers.clear();
            reader.selection = nullptr;
            wl_display_flush(reader.display);
        }
        DataDevice(const DataDevice&) = delete;
        DataDevice& operator=(const DataDevice&) = delete;

    private:
        WaylandClipboardReader& reader;
        wl_data_device* device;
    };

    explicit WaylandClipboardReader(wl_display* display)
        : display(display), queue(wl_display_create_queue(display)),
          wrapper(static_cast<wl_display*>(wl_proxy_create_wrapper(display)))
    {
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
        registry = wl_display_get_registry(wrapper);
        wl_registry_add_listener(registry, &registryListener, this);
    }

    // Takes every event the compositor sent this device before now, without
    // waiting past the deadline; false when it did not answer by then.
    bool CatchUp(Clock::time_point deadline)
    {
        bool done = false;
        wl_callback* answered = wl_display_sync(wrapper);
        wl_callback_add_listener(answered, &doneListener, &done);
        // The callback sets done while its event is dispatched.
        while (wl_display_dispatch_queue_pending(display, queue) >= 0 && !done) {
            // Qt's own threads read the display too: libwayland lets each
            // reader prepare, and queues what one reads for the other.
            if (wl_display_prepare_read_queue(display, queue) != 0)
                continue;
            wl_display_flush(display);
            pollfd incoming{wl_display_get_fd(display), POLLIN, 0};
            if (poll(&incoming, 1, millisecondsUntil(deadline)) <= 0) {
                wl_display_cancel_read(display);
                if (Clock::now() >= deadline)
                    break;
                continue;
            }
            if (wl_display_read_events(display) < 0)
                break;
        }
        if (!done)
            wl_callback_destroy(answered);
        return done;
    }

    static void onGlobal(void* data, wl_registry* registry, std::uint32_t name,
                         const char* interface, std::uint32_t version)
    {
        auto* reader = static_cast<WaylandClipboardReader*>(data);
        const std::string_view offered(interface);
        // The second version lets a data device go; the third's drag actions
        // are Qt's business.
        if (offered == wl_data_device_manager_interface.name && !reader->manager &&
            version >= WL_DATA_DEVICE_RELEASE_SINCE_VERSION) {
            reader->manager = static_cast<wl_data_device_manager*>(
                wl_registry_bind(registry, name, &wl_data_device_manager_interface,
                                 WL_DATA_DEVICE_RELEASE_SINCE_VERSION));
        } else if (offered == wl_seat_interface.name) {
            reader->seatOffered = true;
        }
    }
    static void onGlobalRemoved(void*, wl_registry*, std::uint32_t) {}

    static void onDone(void* data, wl_callback* callback, std::uint32_t)
    {
        *static_cast<bool*>(data) = true;
        wl_callback_destroy(callback);
    }

    static void onDataOffer(void* data, wl_data_device*, wl_data_offer* offer)
    {
        auto* reader = static_cast<WaylandClipboardReader*>(data);
        reader->offers[offer] = noUtf8Type;
        wl_data_offer_add_listener(offer, &offerListener, reader);
    }
    static void onOfferedType(void* data, wl_data_offer* offer, const char* type)
    {
        auto* reader = static_cast<WaylandClipboardReader*>(data);
        for (int n = 0; n < noUtf8Type; ++n) {
            if (utf8Types.at(n) == type && n < reader->offers[offer])
                reader->offers[offer] = n;
        }
    }
    // Drags are Qt's; what this device is offered of them goes with it.
    static void onEnter(void*, wl_data_device*, std::uint32_t, wl_surface*, wl_fixed_t, wl_fixed_t,
                        wl_data_offer*)
    {
    }
    static void onLeave(void*, wl_data_device*) {}
    static void onMotion(void*, wl_data_device*, std::uint32_t, wl_fixed_t, wl_fixed_t) {}
    static void onDrop(void*, wl_data_device*) {}
    static void onSelection(void* data, wl_data_device*, wl_data_offer* offer)
    {
        static_cast<WaylandClipboardReader*>(data)->selection = offer;
    }

    static constexpr wl_registry_listener registryListener = {onGlobal, onGlobalRemoved};
    static constexpr wl_callback_listener doneListener = {onDone};
    static constexpr wl_data_device_listener deviceListener = {onDataOffer, onEnter, onLeave,
                                                               onMotion,    onDrop,  onSelection};
    static constexpr wl_data_offer_listener offerListener = {onOfferedType, nullptr, nullptr};

    wl_display* display;
    wl_event_queue* queue;
    wl_display* wrapper; // the display, with its new objects on our queue
    wl_registry* registry = nullptr;
    wl_data_device_manager* manager = nullptr;
    bool seatOffered = false;
    wl_seat* seat = nullptr; // Qt's
    // The offers made to the device of the paste under way, with the best of
    // each one's types that is read, and the one that is the selection.
    std::map<wl_data_offer*, int> offers;
    wl_data_offer* selection = nullptr;
};

std::unique_ptr<WindowSystem> MakeWaylandWindowSystem()
{
    return std::make_unique<WaylandWindowSystem>();
}

WaylandWindowSystem::WaylandWindowSystem() = default;

WaylandWindowSystem::~WaylandWindowSystem() = default;

std::optional<QString> WaylandWindowSystem::ClipboardStart(QClipboard::Mode mode, qsizetype room)
{
    // The program's own clipboard text is in memory already, and the
    // selection of the middle button is Qt's.
    if (mode != QClipboard::Clipboard || QGuiApplication::clipboard()->ownsClipboard())
        return std::nullopt;
    // Made at the first paste, so that start-up does not wait on the
    // compositor; the display goes with Qt's application, before the
    // program's statics, and the reader goes first.
    if (!readerTried) {
        readerTried = true;
        reader = WaylandClipboardReader::Make();
        static WaylandWindowSystem* running = nullptr;
        running = this;
        qAddPostRoutine([] { running->reader.reset(); });
    }
    if (!reader)
        return std::nullopt;
    const std::uint32_t wanted = Utf8BytesFor(room);
    std::optional<QByteArray> bytes = reader->Read(wanted, Clock::now() + pasteDeadline);
    if (!bytes)
        return std::nullopt;
    return StartOfUtf8(*std::move(bytes), wanted, room);
}
