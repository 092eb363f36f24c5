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

#include "primary-selection-unstable-v1-client-protocol.h"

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

// What a paste's device was offered: each offer with the best of its types
// that is read, and the one that is the selection.
struct Offered {
    std::map<wl_proxy*, int> offers;
    wl_proxy* selection = nullptr;
};

wl_proxy* proxy(void* object)
{
    return static_cast<wl_proxy*>(object);
}

template <typename Offer> void onOfferedType(void* data, Offer* offer, const char* type)
{
    int& best = static_cast<Offered*>(data)->offers[proxy(offer)];
    for (int n = 0; n < noUtf8Type; ++n) {
        if (utf8Types.at(n) == type && n < best)
            best = n;
    }
}

// The clipboard, read through a data device of the core protocol.
struct ClipboardKind {
    using Manager = wl_data_device_manager;
    using Device = wl_data_device;
    static constexpr const wl_interface* managerInterface = &wl_data_device_manager_interface;
    // The second version lets a data device go; the third's drag actions
    // are Qt's business.
    static constexpr std::uint32_t managerVersion = WL_DATA_DEVICE_RELEASE_SINCE_VERSION;
    static constexpr std::uint32_t letGo = WL_DATA_DEVICE_RELEASE;

    static void onDataOffer(void* data, wl_data_device*, wl_data_offer* offer)
    {
        static_cast<Offered*>(data)->offers[proxy(offer)] = noUtf8Type;
        wl_data_offer_add_listener(offer, &offerListener, data);
    }
    static void onSelectionOffer(void* data, wl_data_device*, wl_data_offer* offer)
    {
        static_cast<Offered*>(data)->selection = proxy(offer);
    }
    // Drags are Qt's; what this device is offered of them goes with it.
    static void onEnter(void*, wl_data_device*, std::uint32_t, wl_surface*, wl_fixed_t, wl_fixed_t,
                        wl_data_offer*)
    {
    }
    static void onLeave(void*, wl_data_device*) {}
    static void onMotion(void*, wl_data_device*, std::uint32_t, wl_fixed_t, wl_fixed_t) {}
    static void onDrop(void*, wl_data_device*) {}
    static constexpr wl_data_offer_listener offerListener = {onOfferedType<wl_data_offer>, nullptr,
                                                             nullptr};
    static constexpr wl_data_device_listener deviceListener = {
        onDataOffer, onEnter, onLeave, onMotion, onDrop, onSelectionOffer};

    static Device* Make(Manager* manager, wl_seat* seat, Offered& offered)
    {
        Device* device = wl_data_device_manager_get_data_device(manager, seat);
        wl_data_device_add_listener(device, &deviceListener, &offered);
        return device;
    }
    static void Receive(wl_proxy* offer, const char* type, int descriptor)
    {
        wl_data_offer_receive(reinterpret_cast<wl_data_offer*>(offer), type, descriptor);
    }
    static void Destroy(wl_proxy* offer)
    {
        wl_data_offer_destroy(reinterpret_cast<wl_data_offer*>(offer));
    }
};

// The selection that the middle button pastes, read through a primary
// selection device.
struct PrimarySelectionKind {
    using Manager = zwp_primary_selection_device_manager_v1;
    using Device = zwp_primary_selection_device_v1;
    static constexpr const wl_interface* managerInterface =
        &zwp_primary_selection_device_manager_v1_interface;
    static constexpr std::uint32_t managerVersion = 1;
    static constexpr std::uint32_t letGo = ZWP_PRIMARY_SELECTION_DEVICE_V1_DESTROY;

    static void onDataOffer(void* data, zwp_primary_selection_device_v1*,
                            zwp_primary_selection_offer_v1* offer)
    {
        static_cast<Offered*>(data)->offers[proxy(offer)] = noUtf8Type;
        zwp_primary_selection_offer_v1_add_listener(offer, &offerListener, data);
    }
    static void onSelectionOffer(void* data, zwp_primary_selection_device_v1*,
                                 zwp_primary_selection_offer_v1* offer)
    {
        static_cast<Offered*>(data)->selection = proxy(offer);
    }
    static constexpr zwp_primary_selection_offer_v1_listener offerListener = {
        onOfferedType<zwp_primary_selection_offer_v1>};
    static constexpr zwp_primary_selection_device_v1_listener deviceListener = {onDataOffer,
                                                                                onSelectionOffer};

    static Device* Make(Manager* manager, wl_seat* seat, Offered& offered)
    {
        Device* device = zwp_primary_selection_device_manager_v1_get_device(manager, seat);
        zwp_primary_selection_device_v1_add_listener(device, &deviceListener, &offered);
        return device;
    }
    static void Receive(wl_proxy* offer, const char* type, int descriptor)
    {
        zwp_primary_selection_offer_v1_receive(
            reinterpret_cast<zwp_primary_selection_offer_v1*>(offer), type, descriptor);
    }
    static void Destroy(wl_proxy* offer)
    {
        zwp_primary_selection_offer_v1_destroy(
            reinterpret_cast<zwp_primary_selection_offer_v1*>(offer));
    }
};

} // namespace

// Devices of the toolkit's own beside Qt's, on the display and seat of Qt's
// Wayland client but on an event queue of their own, each made for one
// paste: a compositor that sends the focused program's selection to a device
// as soon as it is made (wlroots does, for the clipboard and the primary
// selection alike) offers the selection to it, and the offer is read as far
// as the field keeps it. Weston sends it only when the focus moves, and
// serves only a source's newest offer, which is Qt's: it offers these devices
// nothing, and Qt's clipboard reads the paste there. Made only for a paste,
// a device never takes a drag from Qt's, to which weston would otherwise
// send it alone.
class WaylandClipboardReader
{
public:
    // None where Qt gives no display, or the compositor no seat or neither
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
        if (!reader->CatchUp(Clock::now() + pasteDeadline) ||
            (!reader->clipboard && !reader->primarySelection) || !reader->seatOffered)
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
        if (clipboard)
            wl_data_device_manager_destroy(clipboard);
        if (primarySelection)
            zwp_primary_selection_device_manager_v1_destroy(primarySelection);
        wl_registry_destroy(registry);
        wl_proxy_wrapper_destroy(wrapper);
        wl_event_queue_destroy(queue);
    }
    WaylandClipboardReader(const WaylandClipboardReader&) = delete;
    WaylandClipboardReader& operator=(const WaylandClipboardReader&) = delete;

    // The text of the clipboard or of the primary selection as UTF-8, at
    // most `wanted` bytes of it, read by `deadline`; empty when the owner did
    // not send it by then, none when the compositor has no such selection,
    // or this device was offered no UTF-8 text, or an empty one.
    std::optional<QByteArray> Read(QClipboard::Mode mode, std::uint32_t wanted,
                                   Clock::time_point deadline)
    {
        if (mode == QClipboard::Clipboard && clipboard)
            return Read<ClipboardKind>(clipboard, wanted, deadline);
        if (mode == QClipboard::Selection && primarySelection)
            return Read<PrimarySelectionKind>(primarySelection, wanted, deadline);
        return std::nullopt;
    }

private:
    // A device of the kind, for as long as one paste takes, with what it was
    // offered.
    template <typename Kind> class Device
    {
    public:
        Device(WaylandClipboardReader& reader, typename Kind::Manager* manager)
            : reader(reader), device(Kind::Make(manager, reader.seat, offered))
        {
        }
        ~Device()
        {
            // The compositor may offer the device more until it has let it
            // go, and libwayland (1.21) breaks the connection over an object
            // made for a device it has already forgotten: the device is let
            // go of on the compositor's side first, and forgotten here once
            // the compositor has answered.
            wl_proxy_marshal_flags(proxy(device), Kind::letGo, nullptr,
                                   wl_proxy_get_version(proxy(device)), 0);
            reader.CatchUp(Clock::now() + releaseTimeout);
            wl_proxy_destroy(proxy(device));
            for (const auto& offer : offered.offers)
                Kind::Destroy(offer.first);
            wl_display_flush(reader.display);
        }
        Device(const Device&) = delete;
        Device& operator=(const Device&) = delete;

        Offered offered;

    private:
        WaylandClipboardReader& reader;
        typename Kind::Device* device;
    };

    template <typename Kind>
    std::optional<QByteArray> Read(typename Kind::Manager* manager, std::uint32_t wanted,
                                   Clock::time_point deadline)
    {
        const Device<Kind> device(*this, manager);
        if (!CatchUp(deadline))
            return wl_display_get_error(display) ? std::nullopt : std::optional(QByteArray());
        const auto offer = device.offered.offers.find(device.offered.selection);
        if (offer == device.offered.offers.end() || offer->second == noUtf8Type)
            return std::nullopt;

        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0)
            return std::nullopt;
        Descriptor reading(ends[0]);
        {
            const Descriptor writing(ends[1]);
            Kind::Receive(offer->first, utf8Types.at(offer->second).data(), writing.Get());
            wl_display_flush(display);
        }
        return ReadPipe(reading, wanted, deadline);
    }

    // What the owner writes into the pipe, at most `wanted` bytes of it,
    // by `deadline`.
    static std::optional<QByteArray> ReadPipe(Descriptor& reading, std::uint32_t wanted,
                                              Clock::time_point deadline)
    {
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

    explicit WaylandClipboardReader(wl_display* display)
        : display(display), queue(wl_display_create_queue(display)),
          wrapper(static_cast<wl_display*>(wl_proxy_create_wrapper(display)))
    {
        wl_proxy_set_queue(proxy(wrapper), queue);
        registry = wl_display_get_registry(wrapper);
        wl_registry_add_listener(registry, &registryListener, this);
    }

    // Takes every event the compositor sent these devices before now,
    // without waiting past the deadline; false when it did not answer by
    // then.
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

    template <typename Kind>
    static typename Kind::Manager* bind(wl_registry* registry, std::uint32_t name,
                                        std::uint32_t version)
    {
        if (version < Kind::managerVersion)
            return nullptr;
        return static_cast<typename Kind::Manager*>(
            wl_registry_bind(registry, name, Kind::managerInterface, Kind::managerVersion));
    }

    static void onGlobal(void* data, wl_registry* registry, std::uint32_t name,
                         const char* interface, std::uint32_t version)
    {
        auto* reader = static_cast<WaylandClipboardReader*>(data);
        const std::string_view offered(interface);
        if (offered == ClipboardKind::managerInterface->name && !reader->clipboard)
            reader->clipboard = bind<ClipboardKind>(registry, name, version);
        else if (offered == PrimarySelectionKind::managerInterface->name &&
                 !reader->primarySelection)
            reader->primarySelection = bind<PrimarySelectionKind>(registry, name, version);
        else if (offered == wl_seat_interface.name)
            reader->seatOffered = true;
    }
    static void onGlobalRemoved(void*, wl_registry*, std::uint32_t) {}

    static void onDone(void* data, wl_callback* callback, std::uint32_t)
    {
        *static_cast<bool*>(data) = true;
        wl_callback_destroy(callback);
    }

    static constexpr wl_registry_listener registryListener = {onGlobal, onGlobalRemoved};
    static constexpr wl_callback_listener doneListener = {onDone};

    wl_display* display;
    wl_event_queue* queue;
    wl_display* wrapper; // the display, with its new objects on our queue
    wl_registry* registry = nullptr;
    wl_data_device_manager* clipboard = nullptr;
    zwp_primary_selection_device_manager_v1* primarySelection = nullptr;
    bool seatOffered = false;
    wl_seat* seat = nullptr; // Qt's
};

std::unique_ptr<WindowSystem> MakeWaylandWindowSystem()
{
    return std::make_unique<WaylandWindowSystem>();
}

WaylandWindowSystem::WaylandWindowSystem() = default;

WaylandWindowSystem::~WaylandWindowSystem() = default;

std::optional<QString> WaylandWindowSystem::ClipboardStart(QClipboard::Mode mode, qsizetype room)
{
    // The program's own clipboard or selection text is in memory already.
    const QClipboard* qtClipboard = QGuiApplication::clipboard();
    if (mode == QClipboard::Clipboard ? qtClipboard->ownsClipboard() : qtClipboard->ownsSelection())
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
    std::optional<QByteArray> bytes = reader->Read(mode, wanted, Clock::now() + pasteDeadline);
    if (!bytes)
        return std::nullopt;
    return StartOfUtf8(*std::move(bytes), wanted, room);
}
