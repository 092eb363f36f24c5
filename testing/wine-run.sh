#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Runs a Windows program under Wine in a given Wine prefix, which is made on
# first use. The build uses it to run its tests (CMake's cross-compiling
# emulator).
#   testing/wine-run.sh PREFIX PROGRAM [ARGS...]
#
# Wine hands a Windows program no QT_* variable of the Unix environment, only
# WINEQT_* ones, renamed; every QT_* variable is passed on that way. The
# offscreen platform reads its fonts from one folder: Wine's own, which holds
# "MS Sans Serif", unless QT_QPA_FONTDIR names another. Wine runs in the
# C.UTF-8 locale unless SARVELO_WINE_LOCALE names another UTF-8 one.
set -euo pipefail
# Without a display Wine can make no window at all, not even the hidden ones
# that Qt's event loop needs on Windows.
if [ -z "${DISPLAY:-}" ]; then
    echo "wine-run: no X display; run the tests under testing/with-xvfb.sh" >&2
    exit 1
fi
export WINEPREFIX=$1
shift
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko installers in the new prefix, no Linux menu entries made
# for the Start-menu links an installer writes.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree=;mshtml=;winemenubuilder.exe=d}
# Command lines and paths outside ASCII reach Wine in UTF-8. Wine takes the
# user's locale from it: SARVELO_WINE_LOCALE names another UTF-8 locale
# (LOCPATH may name where it is).
export LC_ALL=${SARVELO_WINE_LOCALE:-C.UTF-8}
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver

# A Windows program without a console window of its own, as every program
# here is, sends Qt's messages and QtTest's results to the debugger, where
# nobody reads them; this sends them to the standard streams.
export QT_FORCE_STDERR_LOGGING=${QT_FORCE_STDERR_LOGGING:-1}
for name in $(compgen -e); do
    case "$name" in QT_*) export "WINE$name=${!name}" ;; esac
done
export WINEQT_QPA_FONTDIR=${QT_QPA_FONTDIR:-Z:\\usr\\share\\wine\\fonts}

# Make the prefix once, even when tests start in parallel; then keep one Wine
# server running for half a minute after its last program has ended, so that
# each program does not pay for starting one. The lock is the subshell's own:
# the Wine server, which outlives it, must not inherit it.
mkdir -p "$WINEPREFIX"
(
    flock 9
    if [ ! -f "$WINEPREFIX/.made" ]; then
        # A prefix that Wine failed to make is taken away whole, so that the
        # next run makes it afresh instead of failing on what is left of it.
        made_log="$WINEPREFIX.made.log"
        if ! { "$wine" wineboot --init && "$wineserver" --wait; } >"$made_log" 2>&1 9>&-; then
            echo "wine-run: Wine could not make the prefix $WINEPREFIX:" >&2
            cat "$made_log" >&2
            "$wineserver" --kill 9>&- 2>/dev/null || true
            rm -rf "$WINEPREFIX"
            exit 1
        fi
        touch "$WINEPREFIX/.made"
    fi
    # Windows keeps its fonts in C:\windows\Fonts. Debian's Wine never loads
    # its own copies (MS Sans Serif, Tahoma, Marlett for the title bar's
    # buttons) from its data folder, so without them there every face falls
    # back to one of the host's.
    fonts="$WINEPREFIX/drive_c/windows/Fonts"
    if [ ! -f "$fonts/sserife.fon" ] && [ -d /usr/share/wine/fonts ]; then
        mkdir -p "$fonts"
        cp /usr/share/wine/fonts/* "$fonts/"
    fi
    "$wineserver" --persistent=30 >/dev/null 2>&1 9>&- || true
) 9>"$WINEPREFIX.lock"

exec "$wine" "$@"
