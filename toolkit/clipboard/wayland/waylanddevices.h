// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

// The Wayland protocols' side of the clipboard reader: a data device for the
// clipboard and a primary selection device for the selection that the middle
// button pastes, each an adapter of its protocol (a Kind), and the offers
// they hear of. The reader (waylandclipboard.cpp) makes them, asks them for
// the selection's text and lets them go.

#include <wayland-client.h>

#include "primary-selection-unstable-v1-client-protocol.h"

#include <climits>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace waylandclipboard
{

inline wl_proxy* proxy(void* object)
{
    return static_cast<wl_proxy*>(object);
}

// The best spelling of UTF-8 text that an offer named, as it named it.
struct OfferedText {
    int rank = INT_MAX; // none yet
    std::string type;
};

// What a device was offered: each offer with its text, and the one that is
// the selection now.
struct Offered {
    std::map<wl_proxy*, OfferedText> offers;
    wl_proxy* selection = nullptr;
    bool told = false; // whether the compositor said what the selection is
};

// The clipboard, read through a data device of the core protocol.
struct ClipboardKind {
    using Manager = wl_data_device_manager;
    static constexpr const wl_interface* managerInterface = &wl_data_device_manager_interface;
    // The second version lets a data device go; the third's drag actions
    // are Qt's business.
    static constexpr std::uint32_t managerVersion = WL_DATA_DEVICE_RELEASE_SINCE_VERSION;
    static constexpr std::uint32_t letGo = WL_DATA_DEVICE_RELEASE;

    static wl_proxy* Make(Manager* manager, wl_seat* seat, Offered& offered);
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
    static constexpr const wl_interface* managerInterface =
        &zwp_primary_selection_device_manager_v1_interface;
    static constexpr std::uint32_t managerVersion = 1;
    static constexpr std::uint32_t letGo = ZWP_PRIMARY_SELECTION_DEVICE_V1_DESTROY;

    static wl_proxy* Make(Manager* manager, wl_seat* seat, Offered& offered);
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

// A device of the toolkit's own with what it was offered. The compositor
// may offer it more until it has let it go, and libwayland 1.21 (Debian
// 12's) breaks the connection over an object made for a device it has
// already forgotten: a device is let go of on the compositor's side first,
// and forgotten here, with its offers, once the compositor has answered.
class OwnDevice
{
public:
    virtual ~OwnDevice() = default;
    OwnDevice(const OwnDevice&) = delete;
    OwnDevice& operator=(const OwnDevice&) = delete;

    // The selection's offer and its best spelling of UTF-8 text; none when
    // nothing is selected or the selection has no UTF-8 text.
    [[nodiscard]] std::optional<std::pair<wl_proxy*, std::string>> SelectedText() const
    {
        const auto offer = offered.offers.find(offered.selection);
        if (offer == offered.offers.end() || offer->second.type.empty())
            return std::nullopt;
        return std::pair(offer->first, offer->second.type);
    }
    // Whether the compositor has told the device what the selection is (an
    // empty one included).
    [[nodiscard]] bool Told() const { return offered.told; }
    virtual void Receive(wl_proxy* offer, const char* type, int descriptor) = 0;

    // Asks the compositor to let the device go; `wrapper` puts the answer on
    // the toolkit's queue.
    void LetGo(wl_display* wrapper)
    {
        if (askedToGo)
            return;
        AskToGo();
        farewell = wl_display_sync(wrapper);
        wl_callback_add_listener(farewell, &farewellListener, this);
    }
    // Whether the compositor has let the device go, after which nothing more
    // comes for it.
    [[nodiscard]] bool Gone() const { return gone; }

protected:
    explicit OwnDevice(std::uint32_t letGoRequest) : letGoRequest(letGoRequest) {}

    // The request that lets the device go, sent once; the proxy stays, for
    // what the compositor still sends it.
    void AskToGo()
    {
        if (!askedToGo)
            wl_proxy_marshal_flags(device, letGoRequest, nullptr, wl_proxy_get_version(device), 0);
        askedToGo = true;
    }
    // An answer still on its way when the program ends is not waited for.
    void ForgetFarewell()
    {
        if (farewell)
            wl_callback_destroy(farewell);
        farewell = nullptr;
    }

    Offered offered;
    wl_proxy* device = nullptr;

private:
    static void onFarewell(void* data, wl_callback* callback, std::uint32_t)
    {
        auto* device = static_cast<OwnDevice*>(data);
        device->gone = true;
        device->farewell = nullptr;
        wl_callback_destroy(callback);
    }
    static constexpr wl_callback_listener farewellListener = {onFarewell};

    std::uint32_t letGoRequest;
    wl_callback* farewell = nullptr;
    bool askedToGo = false;
    bool gone = false;
};

template <typename Kind> class Device final : public OwnDevice
{
public:
    Device(typename Kind::Manager* manager, wl_seat* seat) : OwnDevice(Kind::letGo)
    {
        device = Kind::Make(manager, seat, offered);
    }
    ~Device() override
    {
        // Where the program ends before the compositor answered.
        AskToGo();
        ForgetFarewell();
        wl_proxy_destroy(device);
        for (const auto& offer : offered.offers)
            Kind::Destroy(offer.first);
    }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    void Receive(wl_proxy* offer, const char* type, int descriptor) override
    {
        Kind::Receive(offer, type, descriptor);
    }
};

} // namespace waylandclipboard
