#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Pastes into the Windows program under Wine, on a Wine desktop of its own: a
# clipboard of a full field's text and one of 100 MB, each owned
# by the tests' windowsclipboardowner.exe, pasted with Ctrl+V into Edit1 of a
# fresh Sarvelo; then a full field's text from an owner that renders it only
# 8 seconds after it is asked (delayed rendering), pasted after "Jan". Prints,
# per paste, the time from the key until the program went idle again after
# the field's refresh (idle stretches of 300 ms are not counted), or for the
# late owner until the window takes a message again, the CPU time its
# process spent, its peak resident memory afterwards, and the length of what
# Edit1 then holds.
#   bench/windows_paste.sh BUILD-WINDOWS-DIR [runs]     (default 3 runs)
set -euo pipefail
build=$(realpath "$1")
runs=${2:-3}
export WINEPREFIX="$build/wine-bench" PROBE="$build/bin/windowprobe.exe"
# shellcheck source=ui/tests/windows/winedesktop.sh
. "$(dirname "$0")/../ui/tests/windows/winedesktop.sh"
work=${work:?winedesktop.sh gives the work folder}
start_x

# cpu_ms PID: the CPU time of every thread of the process so far.
cpu_ms() {
    local total=0 task
    for task in /proc/"$1"/task/*/schedstat; do
        total=$((total + $(cut -d' ' -f1 "$task" 2>/dev/null || echo 0)))
    done
    echo $((total / 1000000))
}
# busy PID CPU_MS: waits until the process has used CPU_MS of CPU time since
# BEFORE_MS (which the caller sets), for 60 seconds at most.
busy() {
    local deadline=$((SECONDS + 60))
    while [ $(($(cpu_ms "$1") - before)) -lt "$2" ] && [ "$SECONDS" -lt "$deadline" ]; do
        sleep 0.05
    done
}
# settle PID: waits until the process has used no CPU for 300 ms.
settle() {
    local last now
    last=$(cpu_ms "$1")
    while sleep 0.3; now=$(cpu_ms "$1"); [ $((now - last)) -gt 2 ]; do last=$now; done
}

# paste TEXTFILE [OWNER ARGS...]: one paste; prints "MS CPU_MS PEAK_KIB LENGTH".
paste_once() {
    local text=$1 owner sarvelo before start late=false
    shift
    [ "${1:-}" != --render-after ] || late=true
    rm -f "$text.owning" "$text.rendered"
    wine_in_desktop "$(winpath "$build/bin/windowsclipboardowner.exe")" "$@" --file "$(winpath "$text")"
    wait_for_file "$text.owning" "the clipboard owner" 60 >&2
    owner=$(pgrep -n -f 'windowsclipboardowner\.exe')
    start_program "$(winpath "$build/bin/sarvelo.exe")"
    probe rect Sarvelo >/dev/null
    sarvelo=$(pgrep -n -f 'sarvelo\.exe')
    focus_desktop >&2
    ! $late || xdotool type --delay 40 Jan
    settle "$sarvelo"
    before=$(cpu_ms "$sarvelo")
    start=$(date +%s%N)
    xdotool key ctrl+v
    local ms
    if $late; then
        # A paste that gives up refreshes nothing: the window is free again
        # when it answers.
        probe answers Sarvelo >/dev/null
        ms=$((($(date +%s%N) - start) / 1000000))
        # Until the owner has rendered, the read given up on keeps the
        # clipboard open, and the copy below would not reach it.
        wait_for_file "$text.rendered" "the late owner's text" 60 >&2
        settle "$sarvelo"
    else
        # The field's refresh with the pasted text takes tens of
        # milliseconds of CPU; a window held by the owner spends none until
        # it has the text.
        busy "$sarvelo" 20
        settle "$sarvelo"
        ms=$((($(date +%s%N) - start) / 1000000 - 300))
    fi
    local cpu=$(($(cpu_ms "$sarvelo") - before))
    local peak
    peak=$(awk '/^VmHWM:/ {print $2}' "/proc/$sarvelo/status")
    # What Edit1 holds, copied back to the clipboard.
    xdotool key --delay 40 ctrl+a ctrl+c
    local length
    length=$(probe clipboard | tr -d '\n' | wc -m)
    kill "$sarvelo" "$owner" 2>/dev/null || true
    echo "$ms $cpu $peak $length"
}

python3 -c "import sys; sys.path.insert(0, sys.argv[1]); from toolkitdefaults import TYPING_LIMIT as n
sys.stdout.write(('Anna-Mária Ľubica Novak 7 ' * n)[:n])" "$(dirname "$0")/../testing" >"$work/full.txt"
python3 -c "import sys; unit='Anna-Mária Ľubica Novak 7 '.encode(); sys.stdout.buffer.write((unit*(100*1000*1000//len(unit)+1))[:100*1000*1000].decode(errors='ignore').encode())" >"$work/100mb.txt"

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
printf '%-36s%10s%10s%12s%10s\n' "paste into Edit1 (Wine)" "idle (ms)" "CPU (ms)" "peak (KiB)" "length"
for name in full 100mb late; do
    results=()
    for _ in $(seq "$runs"); do
        case $name in
        full) results+=("$(paste_once "$work/full.txt")") ;;
        100mb) results+=("$(paste_once "$work/100mb.txt")") ;;
        late) results+=("$(paste_once "$work/full.txt" --render-after 8000)") ;;
        esac
    done
    label=$(case $name in full) echo "a full field" ;; 100mb) echo "100 MB" ;; late) echo "after Jan, a full field 8 s late" ;; esac)
    printf '%-36s' "$label"
    for column in 1 2 3 4; do
        printf '%10s' "$(printf '%s\n' "${results[@]}" | cut -d' ' -f"$column" | median)"
    done
    echo
done
echo "(bar: 100 MB at most 1.5 times the CPU and 5120 KiB more than a full field; $runs runs each)"
