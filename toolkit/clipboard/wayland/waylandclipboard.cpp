// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "clipboardlog.h"
#include "clipboardreader.h"
#include "pastedtext.h"
#include "waylanddevices.h"

#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace
{

using namespace waylandclipboard;

// How long the compositor may take, when the program ends, to let the
// toolkit's devices go.
constexpr auto farewellTimeout = std::chrono::milliseconds(250);
// How long the compositor may take to name its globals at start.
constexpr auto globalsTimeout = std::chrono::seconds(1);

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

// Qt's seat, asked for each time a device is made: Qt may let it go.
wl_seat* qtSeat()
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native ? static_cast<wl_seat*>(native->nativeResourceForIntegration("wl_seat"))
                  : nullptr;
}

// What the owner writes into the pipe, at most `wanted` bytes of it, by
// `deadline`: empty when it was not done by then.
std::optional<QByteArray> readPipe(const Descriptor& reading, std::uint32_t wanted,
                                   const PasteDeadline& deadline)
{
    QByteArray text;
    while (static_cast<std::uint32_t>(text.size()) < wanted) {
        pollfd arrival{reading.Get(), POLLIN, 0};
        const int ready = poll(&arrival, 1, deadline.MillisecondsLeft());
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            qCDebug(ClipboardLog,
                    "Wayland: gave up the owner's text at the paste's deadline, "
                    "%lld bytes in",
                    static_cast<long long>(text.size()));
            return QByteArray(); // not done in time: nothing, not a part
        }
        const qsizetype had = text.size();
        const auto chunk = std::min<std::uint32_t>(wanted - static_cast<std::uint32_t>(had),
                                                   std::uint32_t{1} << 16);
        text.resize(had + chunk);
        const ssize_t got = read(reading.Get(), text.data() + had, chunk);
        if (got < 0 && errno == EINTR) {
            text.resize(had);
            continue;
        }
        if (got < 0)
            return QByteArray(); // a broken pipe: nothing, not a part
        text.resize(had + got);
        if (got == 0)
            break; // the whole text
    }
    // An offer that ends before its first byte may be one the compositor
    // does not serve (it closes the pipe itself): Qt's offer tells then.
    if (text.isEmpty()) {
        qCDebug(ClipboardLog, "Wayland: the owner sent nothing");
        return std::nullopt;
    }
    // Closing early tells the owner that nothing more is wanted.
    return text;
}

// Devices of the toolkit's own beside Qt's, on the display of Qt's Wayland
// client but on an event queue of their own, so that the selection is read
// as far as the field keeps it. How compositors offer a client's second
// device the selection differs (as of Debian 12's sway 1.7, KWin 5.27,
// mutter 43 and weston 10):
// - wlroots (sway) and KWin offer it to a device as soon as it is made, for
//   the clipboard and the primary selection alike;
// - mutter (GNOME) offers it to a client's devices only as the client gains
//   the keyboard focus, and only to those that exist by then; and a second
//   data device made while the client has no focus takes the place of its
//   first, Qt's, which then gets no drags and no clipboard any more;
// - weston sends a new device nothing, and serves only the newest offer of a
//   source, which is Qt's.
// So the primary selection's device (which never takes drags) is made once,
// before the window first has focus, and kept. A clipboard device is made
// for each paste, while the window has focus: kept, it would take drags from
// Qt's on mutter and weston, which give a drag to one device of a client.
// Where it is offered nothing (mutter, weston), the clipboard is asked of
// the compositor's Xwayland, to which mutter hands on every selection at
// once; without one, or where it cannot give UTF-8 text, Qt's clipboard
// reads.
class WaylandClipboardReader final : public ClipboardReader
{
public:
    explicit WaylandClipboardReader(wl_display* display)
        : display(display), queue(wl_display_create_queue(display)),
          wrapper(static_cast<wl_display*>(wl_proxy_create_wrapper(display)))
    {
        wl_proxy_set_queue(proxy(wrapper), queue);
    }

    ~WaylandClipboardReader() override
    {
        if (primarySelection)
            primarySelection->LetGo(wrapper);
        if (registry)
            CatchUp(PasteDeadline::FromNow().Within(farewellTimeout));
        primarySelection.reset();
        lettingGo.clear();
        if (clipboardManager)
            wl_data_device_manager_destroy(clipboardManager);
        if (primaryManager)
            zwp_primary_selection_device_manager_v1_destroy(primaryManager);
        if (registry)
            wl_registry_destroy(registry);
        wl_display_flush(display);
        wl_proxy_wrapper_destroy(wrapper);
        wl_event_queue_destroy(queue);
    }
    WaylandClipboardReader(const WaylandClipboardReader&) = delete;
    WaylandClipboardReader& operator=(const WaylandClipboardReader&) = delete;

    void Prepare() override { Start(PasteDeadline::FromNow().Within(globalsTimeout)); }

    std::optional<QString> StartOfText(QClipboard::Mode mode, qsizetype space,
                                       const PasteDeadline& deadline) override
    {
        if (!Start(deadline))
            return Unanswered();
        std::unique_ptr<OwnDevice> clipboard;
        OwnDevice* device = nullptr;
        if (mode == QClipboard::Clipboard && clipboardManager) {
            wl_seat* seat = qtSeat();
            if (!seat) {
                qCDebug(ClipboardLog, "Wayland: Qt has no seat to read the clipboard of");
                return std::nullopt;
            }
            clipboard = std::make_unique<Device<ClipboardKind>>(clipboardManager, seat);
            device = clipboard.get();
        } else if (mode == QClipboard::Selection) {
            device = primarySelection.get();
        }
        if (!device) {
            qCDebug(ClipboardLog, "Wayland: the compositor offers no device for this selection");
            return std::nullopt;
        }
        // What the compositor has offered by now, a new device's offer
        // included.
        if (!CatchUp(deadline)) {
            LetGo(std::move(clipboard));
            return Unanswered();
        }
        const auto selected = device->SelectedText();
        if (!selected) {
            const bool told = device->Told();
            LetGo(std::move(clipboard));
            if (told) {
                qCDebug(ClipboardLog, "Wayland: the selection has no UTF-8 text");
                return std::nullopt;
            }
            qCDebug(ClipboardLog, "Wayland: the compositor told the reader nothing of the "
                                  "selection: its Xwayland is asked");
            return ThroughXwayland(mode, space, deadline);
        }
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) {
            LetGo(std::move(clipboard));
            return std::nullopt;
        }
        const Descriptor reading(ends[0]);
        {
            // libwayland sends a copy of the descriptor.
            const Descriptor writing(ends[1]);
            device->Receive(selected->first, selected->second.c_str(), writing.Get());
        }
        LetGo(std::move(clipboard));
        wl_display_flush(display);
        const std::uint32_t wanted = Utf8BytesFor(space);
        std::optional<QByteArray> bytes = readPipe(reading, wanted, deadline);
        if (!bytes)
            return std::nullopt;
        return StartOfUtf8(*std::move(bytes), wanted, space);
    }

private:
    // The registry asked for once, and the primary selection's device made
    // once the compositor has named its globals; false when the compositor
    // did not answer by the deadline.
    bool Start(const PasteDeadline& deadline)
    {
        if (!registry) {
            registry = wl_display_get_registry(wrapper);
            wl_registry_add_listener(registry, &registryListener, this);
        }
        if (!CatchUp(deadline))
            return false;
        if (primaryManager && !primarySelection) {
            if (wl_seat* seat = qtSeat())
                primarySelection =
                    std::make_unique<Device<PrimarySelectionKind>>(primaryManager, seat);
            wl_display_flush(display);
        }
        return true;
    }

    // The clipboard as the compositor hands it on to X11 programs, on a
    // connection of the toolkit's own to its Xwayland, where the paste's
    // device was told nothing of the selection (mutter, weston): X11's owners
    // too are asked for only what the field keeps. None without an Xwayland
    // to ask.
    std::optional<QString> ThroughXwayland(QClipboard::Mode mode, qsizetype space,
                                           const PasteDeadline& deadline)
    {
#ifdef SARVELO_HAS_XCB
        if (mode != QClipboard::Clipboard || qEnvironmentVariableIsEmpty("DISPLAY"))
            return std::nullopt;
        if (!xwayland)
            xwayland = MakeXcbClipboardReader();
        return xwayland->StartOfText(mode, space, deadline);
#else
        return std::nullopt;
#endif
    }

    // A paste the compositor did not answer in time inserts nothing; a
    // broken connection leaves the paste to Qt.
    [[nodiscard]] std::optional<QString> Unanswered() const
    {
        if (wl_display_get_error(display)) {
            qCDebug(ClipboardLog, "Wayland: the connection to the compositor broke");
            return std::nullopt;
        }
        qCDebug(ClipboardLog, "Wayland: the compositor did not answer by the paste's deadline");
        return QString();
    }

    // Lets a paste's device go; it is forgotten once the compositor answers.
    void LetGo(std::unique_ptr<OwnDevice> device)
    {
        if (!device)
            return;
        device->LetGo(wrapper);
        lettingGo.push_back(std::move(device));
    }

    // Takes every event the compositor sent these devices before now,
    // without waiting past the deadline, and forgets the devices it has let
    // go; false when it did not answer by then.
    bool CatchUp(const PasteDeadline& deadline)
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
            if (poll(&incoming, 1, deadline.MillisecondsLeft()) <= 0) {
                wl_display_cancel_read(display);
                if (deadline.Passed())
                    break;
                continue;
            }
            if (wl_display_read_events(display) < 0)
                break;
        }
        if (!done)
            wl_callback_destroy(answered);
        std::erase_if(lettingGo, [](const auto& device) { return device->Gone(); });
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
        if (offered == ClipboardKind::managerInterface->name && !reader->clipboardManager)
            reader->clipboardManager = bind<ClipboardKind>(registry, name, version);
        else if (offered == PrimarySelectionKind::managerInterface->name && !reader->primaryManager)
            reader->primaryManager = bind<PrimarySelectionKind>(registry, name, version);
    }
    static void onGlobalRemoved(void*, wl_registry*, std::uint32_t) {}

    static void onDone(void* data, wl_callback* callback, std::uint32_t)
    {
        *static_cast<bool*>(data) = true;
        wl_callback_destroy(callback);
    }

    static constexpr wl_registry_listener registryListener = {onGlobal, onGlobalRemoved};
    static constexpr wl_callback_listener doneListener = {onDone};

    wl_display* display; // Qt's
    wl_event_queue* queue;
    wl_display* wrapper; // the display, with its new objects on our queue
    wl_registry* registry = nullptr;
    wl_data_device_manager* clipboardManager = nullptr;
    zwp_primary_selection_device_manager_v1* primaryManager = nullptr;
    std::unique_ptr<OwnDevice> primarySelection;
    // Devices let go of whose compositor has not answered yet.
    std::vector<std::unique_ptr<OwnDevice>> lettingGo;
    std::unique_ptr<ClipboardReader> xwayland;
};

} // namespace

std::unique_ptr<ClipboardReader> MakeWaylandClipboardReader()
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* display =
        native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"))
               : nullptr;
    if (!display)
        return nullptr;
    return std::make_unique<WaylandClipboardReader>(display);
}
