// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers

// A Wayland clipboard owner as slow as a stuck clipboard manager: it takes
// the clipboard with UTF-8 text, and then sends whoever reads the text one
// byte per interval. Where the compositor lets a program take the clipboard
// without a window (wlroots' data control, as wl-copy uses it), it does so;
// elsewhere it shows a small window to be given the keyboard, which a program
// needs to take the clipboard, and closes it again. With "primary" it takes
// the primary selection instead, which the middle button pastes, in the same
// two ways. It offers the text as "text/plain;charset=utf-8", or as TYPE.
// With CHUNKS 0 it owns the text on its standard input instead, and sends it
// at once. It prints "owning" once it owns the clipboard, and ends when
// another program takes the clipboard or the compositor goes away.
//   waylandtrickleowner CHUNKS INTERVAL_MS [primary] [--type TYPE]

#include "datacontrol-client-protocol.h"
#include "primary-selection-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

// A reader of the text, and how far it has been sent.
struct Transfer {
    // The write end, owned by this program; closing it is what tells the reader that the text has
    // ended.
    int pipe;
    int sent;
    // When the next byte is due or, after the last byte, when the pipe is to be closed.
    Clock::time_point next;
};

// The state shared by main and the listeners, which get its address as their data pointer. It must
// therefore stay in place as long as events are dispatched. The protocol pointers are null until
// the matching global is announced.
struct Owner {
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    xdg_wm_base* shell = nullptr;
    wl_seat* seat = nullptr;
    wl_data_device_manager* manager = nullptr;
    zwp_primary_selection_device_manager_v1* primaryManager = nullptr;
    // When set, the clipboard is taken without a window.
    zwlr_data_control_manager_v1* control = nullptr;
    wl_keyboard* keyboard = nullptr;
    wl_surface* surface = nullptr;
    bool focused = false;
    // From the keyboard's enter event; the compositor wants it as proof of focus when the
    // selection is set.
    std::uint32_t serial = 0;
    // Set when another program takes the selection, and also when the compositor refuses this one.
    bool cancelled = false;
    std::vector<Transfer> transfers;
    bool primary = false;
    const char* type = "text/plain;charset=utf-8";
    int chunks = 0;
    std::string text; // with no chunks
    std::chrono::milliseconds interval{0};
};

// Called for each global during the first round trip. The first seat is kept if there are several.
// Data control for the primary selection needs a later version than for the clipboard; where the
// compositor offers less, control stays null and main falls back to the window. owner->primary
// must thus be set before the registry is read.
void onGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t version)
{
    auto* owner = static_cast<Owner*>(data);
    // The version asked for here, not the one announced. Binding at 1 keeps out events added
    // later, for which the listeners below hold null.
    const auto bind = [&](const wl_interface* kind, std::uint32_t version) {
        return wl_registry_bind(registry, name, kind, version);
    };
    if (std::strcmp(interface, wl_compositor_interface.name) == 0)
        owner->compositor = static_cast<wl_compositor*>(bind(&wl_compositor_interface, 1));
    else if (std::strcmp(interface, wl_shm_interface.name) == 0)
        owner->shm = static_cast<wl_shm*>(bind(&wl_shm_interface, 1));
    else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0)
        owner->shell = static_cast<xdg_wm_base*>(bind(&xdg_wm_base_interface, 1));
    else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !owner->seat)
        owner->seat = static_cast<wl_seat*>(bind(&wl_seat_interface, 1));
    else if (std::strcmp(interface, wl_data_device_manager_interface.name) == 0)
        owner->manager =
            static_cast<wl_data_device_manager*>(bind(&wl_data_device_manager_interface, 1));
    else if (std::strcmp(interface, zwp_primary_selection_device_manager_v1_interface.name) == 0)
        owner->primaryManager = static_cast<zwp_primary_selection_device_manager_v1*>(
            bind(&zwp_primary_selection_device_manager_v1_interface, 1));
    else if (std::strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0 &&
             (!owner->primary ||
              version >= ZWLR_DATA_CONTROL_DEVICE_V1_SET_PRIMARY_SELECTION_SINCE_VERSION))
        owner->control = static_cast<zwlr_data_control_manager_v1*>(bind(
            &zwlr_data_control_manager_v1_interface,
            owner->primary ? ZWLR_DATA_CONTROL_DEVICE_V1_SET_PRIMARY_SELECTION_SINCE_VERSION : 1));
}
void onGlobalRemoved(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener registryListener = {onGlobal, onGlobalRemoved};

// A client that does not answer pings may be treated as hung.
void onPing(void*, xdg_wm_base* shell, std::uint32_t serial)
{
    xdg_wm_base_pong(shell, serial);
}
const xdg_wm_base_listener shellListener = {onPing};

// A one-pixel buffer to show the window with.
wl_buffer* pixel(wl_shm* shm)
{
    const int file = memfd_create("waylandtrickleowner", MFD_CLOEXEC);
    // One XRGB8888 pixel takes 4 bytes; the new file reads as zeros, which gives black.
    if (file < 0 || ftruncate(file, 4) != 0)
        return nullptr;
    wl_shm_pool* pool = wl_shm_create_pool(shm, file, 4);
    wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, 1, 1, 4, WL_SHM_FORMAT_XRGB8888);
    // The buffer keeps the pool's memory alive, and the descriptor was duplicated when the request
    // was queued, so both can go now.
    wl_shm_pool_destroy(pool);
    close(file);
    return buffer;
}

// xdg-shell allows a buffer only after the first configure, and the configure must be acknowledged
// before the commit that answers it. This commit is what makes the window appear and so able to
// get the keyboard.
void onSurfaceConfigure(void* data, xdg_surface* surface, std::uint32_t serial)
{
    auto* owner = static_cast<Owner*>(data);
    xdg_surface_ack_configure(surface, serial);
    wl_surface_attach(owner->surface, pixel(owner->shm), 0, 0);
    wl_surface_commit(owner->surface);
}
const xdg_surface_listener surfaceListener = {onSurfaceConfigure};

void onToplevelConfigure(void*, xdg_toplevel*, std::int32_t, std::int32_t, wl_array*) {}
void onToplevelClose(void*, xdg_toplevel*) {}
const xdg_toplevel_listener toplevelListener = {onToplevelConfigure, onToplevelClose, nullptr,
                                                nullptr};

// The descriptor belongs to the receiver, so it is closed though the keymap is not used.
void onKeymap(void*, wl_keyboard*, std::uint32_t, int file, std::uint32_t)
{
    close(file);
}
void onEnter(void* data, wl_keyboard*, std::uint32_t serial, wl_surface*, wl_array*)
{
    auto* owner = static_cast<Owner*>(data);
    owner->focused = true;
    owner->serial = serial;
}
void onLeave(void*, wl_keyboard*, std::uint32_t, wl_surface*) {}
void onKey(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {}
void onModifiers(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                 std::uint32_t)
{
}
const wl_keyboard_listener keyboardListener = {onKeymap, onEnter,     onLeave,
                                               onKey,    onModifiers, nullptr};

// May come again when devices change; the keyboard is fetched only once.
void onCapabilities(void* data, wl_seat* seat, std::uint32_t capabilities)
{
    auto* owner = static_cast<Owner*>(data);
    if ((capabilities & WL_SEAT_CAPABILITY_KEYBOARD) && !owner->keyboard) {
        owner->keyboard = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(owner->keyboard, &keyboardListener, owner);
    }
}
const wl_seat_listener seatListener = {onCapabilities, nullptr};

// Serves a reader for all three kinds of source. With chunks it only queues the pipe, and trickle
// does the writing; otherwise it writes the text here and closes.
void send(Owner* owner, int pipe)
{
    if (owner->chunks > 0) {
        // The first byte also waits one interval.
        owner->transfers.push_back({pipe, 0, Clock::now() + owner->interval});
        return;
    }
    // The whole text at once, until the reader has all or has gone.
    for (std::size_t sent = 0; sent < owner->text.size();) {
        // A pipe may take only part of the text, so each write goes on from where the last one
        // ended.
        const ssize_t written = write(pipe, owner->text.data() + sent, owner->text.size() - sent);
        if (written <= 0)
            break;
        sent += static_cast<std::size_t>(written);
    }
    // Closed after a failed write too, or the reader's pipe would stay open here.
    close(pipe);
}

void onTarget(void*, wl_data_source*, const char*) {}
void onSend(void* data, wl_data_source*, const char*, int pipe)
{
    send(static_cast<Owner*>(data), pipe);
}
void onCancelled(void* data, wl_data_source*)
{
    static_cast<Owner*>(data)->cancelled = true;
}
// The null entries are drag-and-drop events of later versions than the one bound.
const wl_data_source_listener sourceListener = {onTarget, onSend,  onCancelled,
                                                nullptr,  nullptr, nullptr};

void onControlSend(void* data, zwlr_data_control_source_v1*, const char*, int pipe)
{
    send(static_cast<Owner*>(data), pipe);
}
void onControlCancelled(void* data, zwlr_data_control_source_v1*)
{
    static_cast<Owner*>(data)->cancelled = true;
}
const zwlr_data_control_source_v1_listener controlSourceListener = {onControlSend,
                                                                    onControlCancelled};

void onPrimarySend(void* data, zwp_primary_selection_source_v1*, const char*, int pipe)
{
    send(static_cast<Owner*>(data), pipe);
}
void onPrimaryCancelled(void* data, zwp_primary_selection_source_v1*)
{
    static_cast<Owner*>(data)->cancelled = true;
}
const zwp_primary_selection_source_v1_listener primarySourceListener = {onPrimarySend,
                                                                        onPrimaryCancelled};

// Takes the clipboard, or the primary selection, without a window, through
// data control.
void takeThroughDataControl(Owner& owner)
{
    zwlr_data_control_source_v1* source =
        zwlr_data_control_manager_v1_create_data_source(owner.control);
    // Every type must be offered before the source is set as the selection; the protocol does not
    // let it change afterwards.
    zwlr_data_control_source_v1_add_listener(source, &controlSourceListener, &owner);
    zwlr_data_control_source_v1_offer(source, owner.type);
    zwlr_data_control_device_v1* device =
        zwlr_data_control_manager_v1_get_data_device(owner.control, owner.seat);
    // Data control asks for no serial, so neither focus nor a window is needed.
    if (owner.primary)
        zwlr_data_control_device_v1_set_primary_selection(device, source);
    else
        zwlr_data_control_device_v1_set_selection(device, source);
}

// Sends each reader its next byte when its time has come, or closes the pipe
// after the last; a reader that has gone is forgotten.
void trickle(Owner& owner)
{
    // Read once, so that all transfers in this pass are judged against the same moment.
    const Clock::time_point now = Clock::now();
    std::vector<Transfer> going;
    for (Transfer transfer : owner.transfers) {
        if (transfer.next > now) {
            going.push_back(transfer);
            continue;
        }
        // The count is tested first, so no byte beyond the last is written. With CHUNKS 3 and
        // INTERVAL_MS 100, bytes go at about 100, 200 and 300 ms, and the pipe closes at 400.
        if (transfer.sent == owner.chunks || write(transfer.pipe, "x", 1) != 1) {
            close(transfer.pipe);
            continue;
        }
        ++transfer.sent;
        // Counted from now rather than from the missed time, so a late pass does not cause a burst
        // of bytes.
        transfer.next = now + owner.interval;
        going.push_back(transfer);
    }
    owner.transfers = going;
}

// The timeout for poll in main's loop. Without transfers it is -1, which waits until the
// compositor sends something.
int millisecondsToNextByte(const Owner& owner)
{
    if (owner.transfers.empty())
        return -1;
    Clock::time_point next = owner.transfers.front().next;
    for (const Transfer& transfer : owner.transfers)
        next = std::min(next, transfer.next);
    // Rounds down: with 0.6 ms left the result is 0, and the loop spins briefly until the byte is
    // due.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count();
    // An overdue byte must give 0, since a negative timeout would make poll wait without end.
    return left > 0 ? static_cast<int>(left) : 0;
}

// Takes the clipboard with a window's keyboard focus; false when the window
// is never given the keyboard.
bool takeThroughWindow(wl_display* display, Owner& owner)
{
    // A window, shown until it has the keyboard.
    owner.surface = wl_compositor_create_surface(owner.compositor);
    xdg_surface* shellSurface = xdg_wm_base_get_xdg_surface(owner.shell, owner.surface);
    xdg_surface_add_listener(shellSurface, &surfaceListener, &owner);
    xdg_toplevel* toplevel = xdg_surface_get_toplevel(shellSurface);
    xdg_toplevel_add_listener(toplevel, &toplevelListener, nullptr);
    xdg_toplevel_set_title(toplevel, "waylandtrickleowner");
    // Committed without a buffer, which asks the compositor for the first configure;
    // onSurfaceConfigure then supplies the pixel.
    wl_surface_commit(owner.surface);
    const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(20);
    // Dispatching here runs the listeners that lead to focus: capabilities fetch the keyboard,
    // configure shows the window, and enter sets focused and serial.
    while (!owner.focused && Clock::now() < giveUp) {
        pollfd events{wl_display_get_fd(display), POLLIN, 0};
        // Requests are only queued until flushed; without this the compositor might never see the
        // window while poll waits for its answer.
        wl_display_flush(display);
        // The 100 ms limit lets the loop check its deadline even when no events come.
        if (poll(&events, 1, 100) > 0 && wl_display_dispatch(display) < 0)
            break;
        wl_display_dispatch_pending(display);
    }
    if (!owner.focused)
        return false;

    if (owner.primary) {
        zwp_primary_selection_source_v1* source =
            zwp_primary_selection_device_manager_v1_create_source(owner.primaryManager);
        zwp_primary_selection_source_v1_add_listener(source, &primarySourceListener, &owner);
        zwp_primary_selection_source_v1_offer(source, owner.type);
        zwp_primary_selection_device_v1* device =
            zwp_primary_selection_device_manager_v1_get_device(owner.primaryManager, owner.seat);
        zwp_primary_selection_device_v1_set_selection(device, source, owner.serial);
    } else {
        wl_data_source* source = wl_data_device_manager_create_data_source(owner.manager);
        wl_data_source_add_listener(source, &sourceListener, &owner);
        wl_data_source_offer(source, owner.type);
        wl_data_device* device = wl_data_device_manager_get_data_device(owner.manager, owner.seat);
        wl_data_device_set_selection(device, source, owner.serial);
    }
    // Role objects must go before the surface they belong to. The selection belongs to the source,
    // so it outlasts the window.
    xdg_toplevel_destroy(toplevel);
    xdg_surface_destroy(shellSurface);
    wl_surface_destroy(owner.surface);
    // By the time this returns the compositor has handled the request, and a refusal has already
    // set cancelled for main to see.
    wl_display_roundtrip(display);
    return true;
}

} // namespace

// Reads the arguments, binds the globals, takes the selection by one of the two ways, and then
// serves readers until it is cancelled or the connection ends. Returns 2 for wrong usage and 1
// when the selection cannot be taken.
int main(int argc, char* argv[])
{
    Owner owner;
    bool understood = argc >= 3;
    // Words after the two numbers may come in either order; "--type" as the last word has no value
    // and is rejected.
    for (int n = 3; n < argc && understood; ++n) {
        if (std::strcmp(argv[n], "primary") == 0)
            owner.primary = true;
        else if (std::strcmp(argv[n], "--type") == 0 && n + 1 < argc)
            owner.type = argv[++n];
        else
            understood = false;
    }
    if (!understood) {
        std::fprintf(stderr, "usage: %s CHUNKS INTERVAL_MS [primary] [--type TYPE]\n", argv[0]);
        return 2;
    }
    std::signal(SIGPIPE, SIG_IGN); // a reader that goes is a failed write
    owner.chunks = std::atoi(argv[1]);
    owner.interval = std::chrono::milliseconds(std::atoi(argv[2]));
    // Standard input is read to its end before connecting, so "owning" is printed only when the
    // whole text is at hand.
    if (owner.chunks == 0)
        owner.text.assign(std::istreambuf_iterator<char>(std::cin), {});

    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "%s: cannot reach the compositor\n", argv[0]);
        return 1;
    }
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &owner);
    // Waits until the globals have been announced, so that the pointers tested next are final.
    wl_display_roundtrip(display);
    // These are required even where data control will be used and no window is shown.
    if (!owner.compositor || !owner.shm || !owner.shell || !owner.seat || !owner.manager) {
        std::fprintf(stderr, "%s: the compositor lacks a global this owner needs\n", argv[0]);
        return 1;
    }
    // Both listeners are added before the next dispatch, as an event for an object without a
    // listener is dropped.
    xdg_wm_base_add_listener(owner.shell, &shellListener, nullptr);
    wl_seat_add_listener(owner.seat, &seatListener, &owner);

    if (owner.control) {
        takeThroughDataControl(owner);
        wl_display_roundtrip(display);
    } else if (owner.primary && !owner.primaryManager) {
        std::fprintf(stderr, "%s: the compositor has no primary selection\n", argv[0]);
        return 1;
    } else if (!takeThroughWindow(display, owner)) {
        std::fprintf(stderr, "%s: the window was never given the keyboard\n", argv[0]);
        return 1;
    }
    if (owner.cancelled) {
        std::fprintf(stderr, "%s: could not take the clipboard\n", argv[0]);
        return 1;
    }
    std::puts("owning");
    // Output to a pipe is buffered; without the flush, a program waiting for this line would not
    // get it.
    std::fflush(stdout);

    while (!owner.cancelled) {
        wl_display_flush(display);
        pollfd events{wl_display_get_fd(display), POLLIN, 0};
        // Wakes for whichever comes first, an event from the compositor or the next byte due.
        const int ready = poll(&events, 1, millisecondsToNextByte(owner));
        // A negative result means the connection has failed, as when the compositor goes away.
        if (ready > 0 && wl_display_dispatch(display) < 0)
            break;
        trickle(owner);
    }
    // Readers still waiting get the end of their text early instead of a pipe left open.
    for (const Transfer& transfer : owner.transfers)
        close(transfer.pipe);
    wl_display_disconnect(display);
    return 0;
}
