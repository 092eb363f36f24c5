# Shell functions for finding and measuring a program's window on X, for
# scripts that drive the real program.   . scripts/xwindow.sh

# wait_for_window TITLE: prints the id of the visible window with that exact
# title once the window manager has framed it; fails after ten seconds.
wait_for_window() {
    local window
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
        if [ -n "$window" ] && xprop -id "$window" _NET_FRAME_EXTENTS | grep -q '='; then
            echo "$window"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# outer_frame WINDOW: prints "X Y WIDTH HEIGHT" of the window's outer frame,
# title bar included.
outer_frame() {
    local fl fr ft fb x y w h
    read -r fl fr ft fb < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print "x=" $4}
        /Absolute upper-left Y/ {print "y=" $4} /Width:/ {print "w=" $2} /Height:/ {print "h=" $2}')"
    echo "$((x - fl)) $((y - ft)) $((w + fl + fr)) $((h + ft + fb))"
}
