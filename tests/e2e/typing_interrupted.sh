#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Tamsk
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program typing into an xterm when the user does not wait for it, on an X server of
# its own. Under openbox, with every spare keycode but one taken (so that the password goes out
# in batches, the xterm reading each before the next), a second xterm takes the focus once the
# first characters arrived: not one key may reach it, the first xterm keeps what went in before,
# and the keyboard is left as it was. Without a window manager, into an xterm that reads its
# keys late (stopped while the keys go out): a press in the drag area or closing the dialog
# right after the keys went out must still leave the xterm every character.
# Usage: typing_interrupted.sh BIN_DIR SCREENSHOT_DIR
set -uo pipefail

BIN=$(cd "$1" && pwd)
SHOTS=$2
mkdir -p "$SHOTS"
WORK=$(mktemp -d)
source "$(dirname "$0")/common.sh"
trap 'xmodmap "$WORK/keymap-before" 2>/dev/null; cleanup' EXIT

require_tools Xvfb xdotool xprop xwininfo xmodmap import openbox xterm setxkbmap
start_xserver
setxkbmap -layout us

password_of() {
    "$BIN/e2e_LineEditTarget" --print "$1"
}

# start_term NAME X: an xterm at (X, 700) that appends what it gets to $WORK/NAME.bytes.
start_term() {
    : >"$WORK/$1.bytes"
    xterm -title "Term$1" -geometry 40x6+"$2"+700 \
        -e sh -c "stty -icanon -echo; exec cat >>'$WORK/$1.bytes'" 2>/dev/null &
    started+=($!)
    eval "TERM_PID_$1=$!"
    find_window "^Term$1\$" >"$WORK/$1.window" || fail "no xterm $1"
    sleep 0.3
}

term_window() { cat "$WORK/$1.window"; }
term_pid() { eval "echo \$TERM_PID_$1"; }
term_bytes() { cat "$WORK/$1.bytes"; }
term_centre() {
    local x y w h
    read -r x y w h <<<"$(window_rect "$(term_window "$1")")"
    echo "$((x + w / 2)) $((y + h / 2))"
}

# start_program SET: the real program with that special set, its password dialog open after
# OK; sets PROGRAM, MAIN and DIALOG (and DRAG, the middle of the drag area).
start_program() {
    local config="$WORK/config-$RANDOM"
    mkdir -p "$config/Tamsk"
    printf '[PW]\nSC=%s\n' "$1" >"$config/Tamsk/glyphlock.conf"
    XDG_CONFIG_HOME="$config" XDG_DATA_HOME="$config" "$BIN/glyphlock" >/dev/null 2>&1 &
    PROGRAM=$!
    started+=($PROGRAM)
    # Built with the sanitizers (scripts/test runs this once so), on a loaded machine, the
    # program has been seen to take longer than 10 s to show its window.
    MAIN=$(find_window '^Glyphlock$' 600) || { fail "no main window"; return 1; }
    sleep 0.5
    local mx my mw mh
    read -r mx my mw mh <<<"$(window_rect "$MAIN")"
    xdotool mousemove $((mx + mw - 39)) $((my + mh - 29)) sleep 0.2 click 1
    DIALOG=""
    for _ in $(seq 300); do
        DIALOG=$(xdotool search --onlyvisible --name '^Glyphlock$' 2>/dev/null | grep -vx "$MAIN" |
            head -n1)
        [ -n "$DIALOG" ] && break
        sleep 0.1
    done
    [ -n "$DIALOG" ] || { fail "no password dialog"; return 1; }
    sleep 0.5
    local dx dy dw dh
    read -r dx dy dw dh <<<"$(window_rect "$DIALOG")"
    DRAG="$((dx + dw / 2)) $((dy + dh * 567 / 1000))"
}

stop_program() {
    kill "$PROGRAM" 2>/dev/null
    wait "$PROGRAM" 2>/dev/null
}

# drag_to X Y: from the drag area to the point, released there.
drag_to() {
    local from=($DRAG)
    xdotool mousemove "${from[0]}" "${from[1]}" sleep 0.2 mousedown 1 sleep 0.3 \
        mousemove $(((from[0] + $1) / 2)) $(((from[1] + $2) / 2)) sleep 0.1 \
        mousemove "$1" "$2" sleep 0.4 mouseup 1
}

# The keysyms of the spare keycodes, one line each ("keycode N = ...").
keymap() {
    xmodmap -pke
}

# Every keycode without a keysym but the last gets one: the password's characters that the US
# keymap lacks go out one distinct character per batch.
fill_spare_keys() {
    local spare=() code
    mapfile -t spare < <(keymap | awk 'NF == 3 { print $2 }')
    [ "${#spare[@]}" -gt 1 ] || { fail "no spare keycodes to fill"; return 1; }
    for code in "${spare[@]:0:${#spare[@]}-1}"; do
        echo "keycode $code = F35"
    done >"$WORK/fill"
    xmodmap "$WORK/fill"
}

# A second xterm takes the focus while the password goes out in batches.
focus_moves_case() {
    local set='éüß€çñøåæœłžšđčőűąęğ' p
    p=$(password_of generatedManyForeign)
    openbox --sm-disable >/dev/null 2>&1 &
    FOCUS_WM=$!
    started+=($FOCUS_WM)
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    start_term One 20
    start_term Two 640
    fill_spare_keys || return
    keymap >"$WORK/keymap-filled"
    start_program "$set" || return
    drag_to $(term_centre One)
    wait_for "$WORK/One.bytes" . 300 || { fail "[focus] nothing reached the first xterm"; return; }
    xdotool windowactivate "$(term_window Two)"
    # Batches go out every 2 s into an xterm that cannot be asked whether it has read them:
    # long enough for the rest of the password and for the spare key to come off.
    sleep 8
    import -window root "$SHOTS/interrupted-openbox.png"
    local one two
    one=$(term_bytes One)
    two=$(term_bytes Two)
    [ -z "$two" ] || fail "[focus] the second xterm got '$two' of the password"
    [ "$one" != "$p" ] || fail "[focus] the whole password went into the first xterm: too fast to move the focus"
    [ -n "$one" ] && [ "${p#"$one"}" != "$p" ] ||
        fail "[focus] the first xterm got '$one', not the start of '$p'"
    [ "$(keymap)" = "$(cat "$WORK/keymap-filled")" ] ||
        fail "[focus] the keymap was not given back: $(diff <(cat "$WORK/keymap-filled") <(keymap) | head -n4)"
}

# Whichever way the case ended: the cases after it have no window manager and the US keymap.
end_focus_case() {
    stop_program
    kill "$(term_pid One)" "$(term_pid Two)" "$FOCUS_WM" 2>/dev/null
    wait "$(term_pid One)" "$(term_pid Two)" "$FOCUS_WM" 2>/dev/null
    xprop -root -remove _NET_SUPPORTING_WM_CHECK 2>/dev/null
    xmodmap "$WORK/keymap-before"
}

# late_reader_case HOW: the xterm is stopped while the keys go out; right after they went out
# the user presses in the drag area again ("press") or closes the dialog ("close"); then the
# xterm goes on and reads its keys.
late_reader_case() {
    local how=$1 p
    p=$(password_of generatedManyForeign)
    start_term "Late$how" 20
    start_program 'éüß€çñøåæœłžšđčőűąęğ' || return
    local term
    term=$(term_pid "Late$how")
    keymap >"$WORK/keymap-$how"
    kill -STOP "$term"
    drag_to $(term_centre "Late$how")
    # The spare keys get the password's ß, œ, ç, đ and € right before the keys go out, in one go.
    local out=""
    for _ in $(seq 300); do
        [ "$(keymap)" != "$(cat "$WORK/keymap-$how")" ] && { out=yes; break; }
        sleep 0.02
    done
    [ -n "$out" ] || { fail "[$how] the keys never went out"; kill -CONT "$term"; return; }
    if [ "$how" = press ]; then
        # A press, and the release back on the dialog: no pick.
        xdotool mousemove $DRAG sleep 0.05 mousedown 1 sleep 0.2 mouseup 1
    else
        xdotool windowfocus --sync "$DIALOG" 2>/dev/null
        xdotool key --clearmodifiers alt+c
    fi
    sleep 0.5
    kill -CONT "$term"
    sleep 3
    import -window root "$SHOTS/late-reader-$how.png"
    [ "$(term_bytes "Late$how")" = "$p" ] ||
        fail "[$how] the xterm that read its keys late got '$(term_bytes "Late$how")', not '$p'"
    [ "$(keymap)" = "$(cat "$WORK/keymap-$how")" ] ||
        fail "[$how] the spare keys were never taken off again"
    stop_program
    kill "$term" 2>/dev/null
    wait "$term" 2>/dev/null
}

PROGRAM="" FOCUS_WM="" TERM_PID_One="" TERM_PID_Two=""
keymap >"$WORK/keymap-before"
focus_moves_case
end_focus_case
late_reader_case press
late_reader_case close

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all interrupted-typing checks passed"
