// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "waylanddevices.h"

#include "pastedtext.h"

namespace waylandclipboard
{

namespace
{

template <typename Offer> void onOfferedType(void* data, Offer* offer, const char* type)
{
    // `data` is the Offered that the device's listener was given, so a type announced for an offer
    // lands in the entry onNewOffer made for it.
    OfferedText& text = static_cast<Offered*>(data)->offers[proxy(offer)];
    const std::optional<int> rank = Utf8TextRank(type);
    // A lower rank wins and a tie keeps the earlier type: ranks 2, 0, 1 in turn leave the second.
    // INT_MAX lets the first ranked type in, and the string copies a name that lives only as long
    // as the event.
    if (rank && *rank < text.rank)
        text = {*rank, type};
}

// A new offer, before the compositor says what it is for.
void onNewOffer(Offered& offered, wl_proxy* offer)
{
    offered.offers[offer] = {};
}

// The selection is now `offer` (none: no selection): earlier offers are done.
template <typename Kind> void onSelection(Offered& offered, wl_proxy* offer)
{
    // With A and B held and B selected, A is destroyed and B kept with its type; a null `offer`
    // matches no key, so all go.
    for (auto held = offered.offers.begin(); held != offered.offers.end();) {
        if (held->first == offer) {
            ++held;
            continue;
        }
        // Destroyed before the erase, which invalidates `held`.
        Kind::Destroy(held->first);
        held = offered.offers.erase(held);
    }
    offered.selection = offer;
    offered.told = true;
}

// The null handlers are for events of version 3, which do not come to a manager bound at
// managerVersion.
const wl_data_offer_listener dataOfferListener = {onOfferedType<wl_data_offer>, nullptr, nullptr};

const wl_data_device_listener dataDeviceListener = {
    [](void* data, wl_data_device*, wl_data_offer* offer) {
        onNewOffer(*static_cast<Offered*>(data), proxy(offer));
        // The types follow in the next events, so the listener must be in place before this
        // handler returns.
        wl_data_offer_add_listener(offer, &dataOfferListener, data);
    },
    // Drags are Qt's: what this device is offered of one is let go at once.
    [](void* data, wl_data_device*, std::uint32_t, wl_surface*, wl_fixed_t, wl_fixed_t,
       wl_data_offer* offer) {
        if (!offer)
            return;
        // Dropped from the map too, or ~Device would destroy the offer a second time.
        static_cast<Offered*>(data)->offers.erase(proxy(offer));
        wl_data_offer_destroy(offer);
    },
    [](void*, wl_data_device*) {},
    [](void*, wl_data_device*, std::uint32_t, wl_fixed_t, wl_fixed_t) {},
    [](void*, wl_data_device*) {},
    [](void* data, wl_data_device*, wl_data_offer* offer) {
        onSelection<ClipboardKind>(*static_cast<Offered*>(data), proxy(offer));
    }};

const zwp_primary_selection_offer_v1_listener primaryOfferListener = {
    onOfferedType<zwp_primary_selection_offer_v1>};

const zwp_primary_selection_device_v1_listener primaryDeviceListener = {
    [](void* data, zwp_primary_selection_device_v1*, zwp_primary_selection_offer_v1* offer) {
        onNewOffer(*static_cast<Offered*>(data), proxy(offer));
        zwp_primary_selection_offer_v1_add_listener(offer, &primaryOfferListener, data);
    },
    [](void* data, zwp_primary_selection_device_v1*, zwp_primary_selection_offer_v1* offer) {
        onSelection<PrimarySelectionKind>(*static_cast<Offered*>(data), proxy(offer));
    }};

} // namespace

wl_proxy* ClipboardKind::Make(Manager* manager, wl_seat* seat, Offered& offered)
{
    wl_data_device* device = wl_data_device_manager_get_data_device(manager, seat);
    // The listener keeps the address of `offered`, which must therefore stay put and outlive the
    // proxy; Device owns both and cannot be copied.
    wl_data_device_add_listener(device, &dataDeviceListener, &offered);
    return proxy(device);
}

wl_proxy* PrimarySelectionKind::Make(Manager* manager, wl_seat* seat, Offered& offered)
{
    zwp_primary_selection_device_v1* device =
        zwp_primary_selection_device_manager_v1_get_device(manager, seat);
    // Each Device passes its own Offered, so the two selections never mix.
    zwp_primary_selection_device_v1_add_listener(device, &primaryDeviceListener, &offered);
    return proxy(device);
}

} // namespace waylandclipboard
