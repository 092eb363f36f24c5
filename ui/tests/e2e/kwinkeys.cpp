// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers

// Presses keys on KWin's Wayland seat through its fake-input protocol, as a
// person's keyboard does, for compositors where wtype's virtual keyboard is
// not offered. KWin must run with KWIN_WAYLAND_NO_PERMISSION_CHECKS=1.
//   kwinkeys KEY...
// Each KEY is a key's name (Tab, Escape, Return, BackSpace, Insert), a chord
// of them and a letter (ctrl+v, shift+Insert), or a text of letters, digits
// and spaces, typed one by one with Shift for capitals. The keys are those of
// KWin's default US layout.

#include "fake-input-client-protocol.h"

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{

// Between two keys, as a fast typist's: a busy client still sees them one by one.
constexpr std::chrono::milliseconds keyGap(40);

const std::map<std::string, int> namedKeys = {
    {"Tab", KEY_TAB},       {"Escape", KEY_ESC},
    {"Return", KEY_ENTER},  {"BackSpace", KEY_BACKSPACE},
    {"Insert", KEY_INSERT}, {"shift", KEY_LEFTSHIFT},
    {"ctrl", KEY_LEFTCTRL}, {"alt", KEY_LEFTALT},
    {"F4", KEY_F4},
};

// The key of a lower-case letter, digit or space on a US keyboard.
std::optional<int> keyOf(char c)
{
    static const char* const letters = "abcdefghijklmnopqrstuvwxyz";
    static const int letterKeys[] = {KEY_A, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I,
                                     KEY_J, KEY_K, KEY_L, KEY_M, KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R,
                                     KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z};
    static const int digitKeys[] = {KEY_0, KEY_1, KEY_2, KEY_3, KEY_4,
                                    KEY_5, KEY_6, KEY_7, KEY_8, KEY_9};
    if (c == ' ')
        return KEY_SPACE;
    if (c >= '0' && c <= '9')
        return digitKeys[c - '0'];
    if (const char* letter = c ? std::strchr(letters, c) : nullptr)
        return letterKeys[letter - letters];
    return std::nullopt;
}

// The chords one KEY argument presses in turn, each a list of keys held together.
std::optional<std::vector<std::vector<int>>> chordsOf(const std::string& token)
{
    if (namedKeys.count(token))
        return std::vector<std::vector<int>>{{namedKeys.at(token)}};
    if (token.find('+') != std::string::npos) {
        std::vector<int> chord;
        std::stringstream parts(token);
        for (std::string part; std::getline(parts, part, '+');) {
            std::optional<int> key;
            if (namedKeys.count(part))
                key = namedKeys.at(part);
            else if (part.size() == 1)
                key = keyOf(part[0]);
            if (!key)
                return std::nullopt;
            chord.push_back(*key);
        }
        return std::vector<std::vector<int>>{chord};
    }
    std::vector<std::vector<int>> chords;
    for (const char c : token) {
        const bool capital = c >= 'A' && c <= 'Z';
        const std::optional<int> key = keyOf(capital ? static_cast<char>(c - 'A' + 'a') : c);
        if (!key)
            return std::nullopt;
        chords.push_back(capital ? std::vector<int>{KEY_LEFTSHIFT, *key} : std::vector<int>{*key});
    }
    return chords;
}

org_kde_kwin_fake_input* fakeInput = nullptr;

void announced(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    // Keyboard keys came with the protocol's fourth version.
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4)
        fakeInput = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
}

void withdrawn(void*, wl_registry*, uint32_t) {}

const wl_registry_listener registryListener = {announced, withdrawn};

} // namespace

int main(int argc, char* argv[])
{
    std::vector<std::vector<int>> chords;
    for (int i = 1; i < argc; ++i) {
        const auto more = chordsOf(argv[i]);
        if (!more) {
            std::fprintf(stderr, "%s: no key for '%s'\n", argv[0], argv[i]);
            return 2;
        }
        chords.insert(chords.end(), more->begin(), more->end());
    }
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "%s: cannot reach the Wayland compositor\n", argv[0]);
        return 1;
    }
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, nullptr);
    wl_display_roundtrip(display);
    if (!fakeInput) {
        std::fprintf(stderr, "%s: the compositor offers no fake input of keys\n", argv[0]);
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(fakeInput, "Sarvelo's tests",
                                         "types into the program under test");
    for (const std::vector<int>& chord : chords) {
        for (const int key : chord)
            org_kde_kwin_fake_input_keyboard_key(fakeInput, static_cast<uint32_t>(key),
                                                 WL_KEYBOARD_KEY_STATE_PRESSED);
        for (auto key = chord.rbegin(); key != chord.rend(); ++key)
            org_kde_kwin_fake_input_keyboard_key(fakeInput, static_cast<uint32_t>(*key),
                                                 WL_KEYBOARD_KEY_STATE_RELEASED);
        wl_display_roundtrip(display);
        std::this_thread::sleep_for(keyGap);
    }
    const bool delivered = wl_display_roundtrip(display) >= 0;
    org_kde_kwin_fake_input_destroy(fakeInput);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return delivered ? 0 : 1;
}
