# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# shellcheck shell=bash
# Shell functions that start a private headless Wayland compositor (sway, or
# weston with or without Xwayland) for scripts that drive the real program.
#   . testing/xwindow.sh; . testing/wayland.sh
# Every compositor has its own runtime directory, so its sockets never meet
# another run's; every wait polls and says what never came up.

# shellcheck source=checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

# fail WHAT [LOG]: stops the script, saying what never came up.
fail() {
    echo "FAIL: $1"
    [ -n "${2:-}" ] && [ -s "$2" ] && tail -n 20 "$2"
    exit 1
}

# The compositors' user: sway refuses to run as root, so as root they run as
# nobody. (A prefix, not a function, so that $! is the compositor itself.)
as_compositor_user=()
if [ "$(id -u)" -eq 0 ]; then
    as_compositor_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi

# compositor_dirs WORK: WORK/compositor is the compositor's runtime directory,
# WORK/client the program's (Qt wants one owned by its own user).
compositor_dirs() {
    chmod 711 "$1"
    mkdir -m 700 "$1/compositor" "$1/client"
    if [ "$(id -u)" -eq 0 ]; then chown 65534:65534 "$1/compositor"; fi
}

# wayland_socket DIR: prints the path of the Wayland socket in DIR.
wayland_socket() {
    local socket
    for socket in "$1"/wayland-*; do
        [ -S "$socket" ] && { echo "$socket"; return 0; }
    done
    return 1
}

# start_sway WORK APP_ID: headless sway without Xwayland that floats the
# program's window; sets compositor, WAYLAND_DISPLAY and SWAYSOCK.
start_sway() {
    compositor_dirs "$1"
    cat >"$1/sway.conf" <<CONF
xwayland disable
output HEADLESS-1 resolution 1024x768 position 0 0
for_window [app_id="$2"] floating enable
CONF
    chmod 644 "$1/sway.conf"
    "${as_compositor_user[@]}" env -i PATH="$PATH" HOME="$1/compositor" XDG_RUNTIME_DIR="$1/compositor" \
        WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        WLR_HEADLESS_OUTPUTS=1 sway -c "$1/sway.conf" >"$1/sway.log" 2>&1 &
    compositor=$!
    sway_ready() { wayland_socket "$1/compositor" >/dev/null && compgen -G "$1/compositor/sway-ipc.*" >/dev/null; }
    poll 20 sway_ready "$1" || fail "sway never opened its sockets" "$1/sway.log"
    WAYLAND_DISPLAY=$(wayland_socket "$1/compositor")
    SWAYSOCK=$(compgen -G "$1/compositor/sway-ipc.*")
    export WAYLAND_DISPLAY SWAYSOCK
}

# start_weston WORK [xwayland | on-x]: weston drawing with pixman; sets
# compositor and WAYLAND_DISPLAY. Headless, with its screenshot protocol open
# (--debug), and with Xwayland if asked, whose display it puts into DISPLAY;
# or (on-x) drawing into a window on the X display in DISPLAY, whose keyboard
# and pointer make its seat (headless weston has none, and without a keyboard
# no program is ever given the clipboard), running as this script's user,
# whom the X server lets in.
start_weston() {
    local how=${2:-} launch backend
    compositor_dirs "$1"
    cat >"$1/weston.ini" <<CONF
[core]
xwayland=$([ "$how" = xwayland ] && echo true || echo false)
[shell]
panel-position=none
background-color=0xff404040
[input-method]
path=
CONF
    chmod 644 "$1/weston.ini"
    if [ "$how" = on-x ]; then
        launch=(env -i PATH="$PATH" HOME="$1/compositor" XDG_RUNTIME_DIR="$1/compositor" DISPLAY="$DISPLAY")
        backend=(--backend=x11-backend.so)
    else
        launch=("${as_compositor_user[@]}" env -i PATH="$PATH" HOME="$1/compositor" XDG_RUNTIME_DIR="$1/compositor")
        backend=(--debug --backend=headless-backend.so)
    fi
    if [ "$how" = xwayland ] && [ ! -d /tmp/.X11-unix ]; then mkdir -m 1777 /tmp/.X11-unix; fi
    "${launch[@]}" weston --config="$1/weston.ini" "${backend[@]}" --use-pixman \
        --width=1024 --height=768 --socket=wayland-0 --log="$1/compositor/weston.log" \
        >"$1/weston.out" 2>&1 &
    compositor=$!
    poll 20 wayland_socket "$1/compositor" >/dev/null ||
        fail "weston never opened its Wayland socket" "$1/weston.out"
    WAYLAND_DISPLAY=$(wayland_socket "$1/compositor")
    export WAYLAND_DISPLAY
    if [ "$how" = xwayland ]; then
        xwayland_display() { grep -o 'listening on display :[0-9]*' "$1/compositor/weston.log" | grep -o ':[0-9]*'; }
        poll 20 xwayland_display "$1" >/dev/null ||
            fail "weston never started listening for Xwayland" "$1/compositor/weston.log"
        DISPLAY=$(xwayland_display "$1")
        export DISPLAY
        # Xwayland lets in its own user only; let this script's user in too.
        "${as_compositor_user[@]}" xhost "+si:localuser:$(id -un)" >/dev/null ||
            fail "Xwayland on $DISPLAY never let this user in" "$1/compositor/weston.log"
    fi
}

# x11_reference PROGRAM: the controls after "Jan", Tab, "Novak" on X11, into
# $work/reference, for comparing pixels with.
x11_reference() {
    local testing
    testing=$(dirname "${BASH_SOURCE[0]}")
    mkdir "$work/reference"
    "$testing/with-xvfb.sh" "$testing/../ui/tests/e2e/typed_controls_x11.sh" "$1" "$work/reference" ||
        fail "no reference from X"
}

# stop_compositor: ends the compositor this script started. One that has
# not ended 10 s after being asked is killed, with the processes it forked
# and left hanging (GNOME Shell's fork for a program it starts can hang
# before that program runs, and the shell waits for it). The compositor's
# exit status, from the signal, is not the script's: an exit trap goes on.
stop_compositor() {
    if [ -n "${compositor:-}" ] && kill "$compositor" 2>/dev/null; then
        if ! poll 10 bash -c "! kill -0 $compositor 2>/dev/null"; then
            local forked
            forked=$(pgrep -P "$compositor" || true)
            # shellcheck disable=SC2086 # one process id a word
            kill -KILL "$compositor" $forked 2>/dev/null || true
        fi
        wait "$compositor" 2>/dev/null || true
    fi
    compositor=""
}

# weston_screenshot WORK OUTPUT: the whole screen of weston into OUTPUT.
weston_screenshot() {
    rm -rf "$1/shot" && mkdir "$1/shot"
    (cd "$1/shot" && timeout 5 weston-screenshooter >/dev/null 2>&1) || return 1
    mv "$1"/shot/wayland-screenshot-*.png "$2"
}

# drawn_frame SCREENSHOT: prints "X Y WIDTH HEIGHT" of what is drawn lighter
# than the background and its shadows: the window and its frame.
drawn_frame() {
    convert "$1" -colorspace gray -threshold 40% -trim -format '%X %Y %w %h' info: 2>/dev/null |
        sed 's/+//g'
}

# same_pixels A B: whether two images are identical.
same_pixels() {
    [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]
}

# matches_x11 CAPTURE...: runs CAPTURE, which writes the controls into
# $work/controls.png, and tells whether they are identical to one of the X11
# references (x11_reference).
matches_x11() {
    "$@" || return 1
    local reference
    for reference in "$work"/reference/x11-*.png; do
        same_pixels "$reference" "$work/controls.png" && return 0
    done
    return 1
}

# check_controls_like_x11 CAPTURE...: checks that within 10 seconds the
# controls captured are those of X11 after "Jan", Tab, "Novak".
check_controls_like_x11() {
    if poll 10 matches_x11 "$@"; then
        check "controls after typing Jan, Tab, Novak" "identical to X" "identical to X"
    else
        check "controls after typing Jan, Tab, Novak" "identical to X" \
            "$(compare -metric AE "$work/reference/x11-1.png" "$work/controls.png" null: 2>&1) pixels differ"
    fi
}

# controls_look: "dark" or "light", and the lines' contrast to the face, of
# the controls in $work/controls.png (testing/looks.py).
controls_look() {
    python3 "$(dirname "${BASH_SOURCE[0]}")/looks.py" "$work/controls.png"
}

# check_look WHEN LOOK CAPTURE...: checks that within 90 seconds (a few
# screenshots of a compositor slowed by load) the controls
# captured by CAPTURE (into $work/controls.png) have LOOK, dark or light, and
# that the cross's lines stand out from the face at least 3:1.
check_look() {
    local when=$1 wanted=$2 look ratio
    shift 2
    looks_so() { "$@" && [ "$(controls_look | cut -d' ' -f1)" = "$wanted" ]; }
    poll 90 looks_so "$@" || true
    read -r look ratio < <(controls_look)
    check "the window's look $when" "$wanted" "$look"
    if awk -v ratio="$ratio" 'BEGIN { exit !(ratio >= 3) }'; then
        passed "the lines' contrast $when: $ratio:1"
    else
        failed "the lines' contrast $when: $ratio:1, below 3:1"
    fi
}
