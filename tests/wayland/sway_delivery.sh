#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Tamsk
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Drives the password dialog as a native Wayland client on a headless sway, as a user would:
# a click in the drag area arms typing, a click into another program's line edit makes the
# password arrive there exactly; Escape, the time limit and our own windows type nothing; after
# Copy and Exit another client pastes the password, until another client copies.
# Usage: sway_delivery.sh BIN_DIR SCREENSHOT_DIR
set -uo pipefail

BIN=$(cd "$1" && pwd)
mkdir -p "$2"
SHOTS=$(cd "$2" && pwd)
STACK_WRITABLE="$SHOTS"
source "$(dirname "${BASH_SOURCE[0]}")/stack.sh"
if [ -z "${GLYPHLOCK_STACK_INSIDE:-}" ]; then
    BIN=$(stack_reachable_bin "$BIN" e2e_PasswordDialogDriver e2e_LineEditTarget \
        glyphlock-wl-clipboard wl-virtual-pointer glyphlock e2e_KeyboardProbe)
    STACK_PROBE="$BIN/e2e_KeyboardProbe"
    if [ "$(id -u)" -eq 0 ] &&
        ! setpriv --reuid=65534 --regid=65534 --clear-groups test -x "$SHOTS/.." 2>/dev/null; then
        SHOTS=$(mktemp -d /tmp/glyphlock-sway-shots.XXXXXX)
        echo "screenshots: $SHOTS"
    fi
    STACK_WRITABLE="$SHOTS"
fi
stack_isolate "$BIN" "$SHOTS"

for tool in sway swaymsg wtype jq wl-paste wl-copy grim; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool"; exit 1; }
done
stack_init
STACK_BIN="$BIN"
WIDTH=1280
HEIGHT=800
stack_start_sway $WIDTH $HEIGHT || exit 1
stack_start_pointer $WIDTH $HEIGHT

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

clients=()
stop_clients() {
    for pid in "${clients[@]}"; do
        kill "$pid" 2>/dev/null
    done
    wait "${clients[@]}" 2>/dev/null
    clients=()
}

# start_target NAME: the other program, its line edit waiting for the named password.
start_target() {
    "$BIN/e2e_LineEditTarget" "$1" >"$STACK_WORK/target.out" 2>"$STACK_WORK/target.err" &
    clients+=($!)
    TARGET=$!
    stack_wait_for "$STACK_WORK/target.out" '^ready' || fail "the target did not start"
}

# start_dialog NAME [--arm-timeout MS]: the password dialog over a stand-in main window, moved
# to the top left corner, away from the target.
start_dialog() {
    "$BIN/e2e_PasswordDialogDriver" "$@" >"$STACK_WORK/dialog.out" 2>"$STACK_WORK/dialog.err" &
    clients+=($!)
    DIALOG=$!
    stack_wait_for "$STACK_WORK/dialog.out" '^ready' || fail "the dialog did not start"
    swaymsg '[title="^Glyphlock$"] move position 20 20' >/dev/null
    sleep 0.3
}

# centre_of TITLE FILE CONTROL: the screen point in the middle of a control that the client
# reported within its window.
centre_of() {
    local wx wy ww wh x y w h rect
    # A window that has only just been mapped (or moved) may not be in sway's tree yet.
    for _ in $(seq 50); do
        rect=$(stack_sway_rect "$1")
        [[ "$rect" != *null* ]] && break
        sleep 0.1
    done
    read -r wx wy ww wh <<<"$rect"
    read -r x y w h <<<"$(awk -v name="$3" '($1 == "local" || $1 == "geometry") && $2 == name {
        print $3, $4, $5, $6 }' "$2" | head -n1)"
    echo "$((wx + x + w / 2)) $((wy + y + h / 2))"
}

click_control() {
    # shellcheck disable=SC2046
    stack_click_at $(centre_of "$@")
}

drag_text() {
    grep '^dragText ' "$STACK_WORK/dialog.out" | tail -n1
}

# expect_drag_text PATTERN WHAT: waits until the drag area's text matches.
expect_drag_text() {
    for _ in $(seq 50); do
        drag_text | grep -q -- "$1" && return 0
        sleep 0.1
    done
    fail "$2: the drag area says \"$(drag_text)\""
}

# target_result NAME: ends the target and checks that it holds exactly the named password.
expect_target_text() {
    kill -TERM "$TARGET"
    if ! stack_wait_for "$STACK_WORK/target.out" '^match$' 30; then
        fail "$1: the target does not hold the password"
    fi
}

expect_nothing_typed() {
    sleep 1
    if grep -q '^typed ' "$STACK_WORK/target.out"; then
        fail "$1: keys reached the target"
    fi
}

expect_no_keys_here() {
    if grep -q '^key ' "$STACK_WORK/dialog.out"; then
        fail "$1: keys reached our own windows: $(grep '^key ' "$STACK_WORK/dialog.out" | xargs)"
    fi
}

# The target's line edit fills its window's width, in the middle of its height.
click_target() {
    local x y w h
    read -r x y w h <<<"$(stack_sway_rect Target)"
    stack_click_at $((x + w / 2)) $((y + h / 2))
}

# arm NAME: a click in the drag area; the area must say so. Any such line since the click
# counts: with a short time limit on a slow machine the arming may be over by the time we look.
arm() {
    local before
    before=$(grep -c '^dragText Now click' "$STACK_WORK/dialog.out")
    click_control Glyphlock "$STACK_WORK/dialog.out" dragArea
    for _ in $(seq 50); do
        [ "$(grep -c '^dragText Now click' "$STACK_WORK/dialog.out")" -gt "$before" ] && return
        sleep 0.1
    done
    fail "$1: arming: the drag area says \"$(drag_text)\""
}

# Typing: arm, click into the target; the password arrives whole, with nothing in our windows.
# "wide" holds more distinct characters than one keymap takes.
for name in specials unicode wide; do
    start_target "$name"
    start_dialog "$name"
    expect_drag_text '^dragText Input password automatically:' "$name: the instructions"
    arm "$name"
    click_target
    clicked=$(grep '^clicked ' "$STACK_WORK/pointer.out" | tail -n1 | cut -d' ' -f2)
    stack_wait_for "$STACK_WORK/target.out" '^typed ' || fail "$name: nothing arrived"
    expect_drag_text '^dragText The password was typed' "$name: after typing"
    sleep 0.5
    arrived=$(grep '^typed ' "$STACK_WORK/target.out" | tail -n1 | cut -d' ' -f2)
    first=$(grep '^typed ' "$STACK_WORK/target.out" | head -n1 | cut -d' ' -f2)
    [ -n "$arrived" ] && echo "$name: first key $((first - clicked)) ms after the click," \
        "the whole password $((arrived - clicked)) ms after it"
    grim "$SHOTS/sway-typed-$name.png"
    expect_no_keys_here "$name"
    expect_target_text "$name"
    stop_clients
done

# glyphlock_rects: "x y w h" of every window of the program, the oldest first.
glyphlock_rects() {
    swaymsg -t get_tree | jq -r '
        [recurse(.nodes[]?, .floating_nodes[]?) | select(.name == "Glyphlock")]
        | sort_by(.id)[] | "\(.rect.x) \(.rect.y) \(.rect.width) \(.rect.height)"'
}

# wait_windows COUNT: until the program shows that many windows.
wait_windows() {
    for _ in $(seq 100); do
        [ "$(glyphlock_rects | wc -l)" -eq "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# The real program, private as shipped, with a special set from beyond ASCII and a grid whose
# password holds an emoji: after it typed the password and the dialog was closed with Alt+C, nothing of the password, the keymaps made of
# its characters, its keys or its code points is left in the program's memory (the same scan
# as after typing on X11).
config="$STACK_WORK/config-real"
mkdir -p "$config/Tamsk"
printf '[PW]\nSC=é€ß😀\n' >"$config/Tamsk/glyphlock.conf"
swaymsg 'for_window [title="^Glyphlock$"] floating enable' >/dev/null
start_target steppedUnicode
XDG_CONFIG_HOME="$config" XDG_DATA_HOME="$config" "$BIN/glyphlock" >"$STACK_WORK/program.out" \
    2>&1 &
clients+=($!)
program=$!
if wait_windows 1; then
    # The start-up grid needs the window's own size: floating, not tiled beside the target.
    swaymsg '[title="^Glyphlock$"] floating enable, move position 20 20' >/dev/null
    sleep 0.5
    wtype -k space -k Return
    wait_windows 2 || fail "real: Enter opened no password dialog"
    sleep 0.3
    # The dialog away from the target's line edit, in the middle of the screen.
    dialog_id=$(swaymsg -t get_tree | jq '[recurse(.nodes[]?, .floating_nodes[]?)
        | select(.name == "Glyphlock")] | sort_by(.id) | last | .id')
    swaymsg "[con_id=$dialog_id] move position 900 500" >/dev/null
    sleep 0.3
    read -r dx dy dw dh <<<"$(glyphlock_rects | tail -n1)"
    stack_click_at $((dx + dw / 2)) $((dy + dh * 567 / 1000))
    sleep 0.3
    click_target
    stack_wait_for "$STACK_WORK/target.out" '^edit1 match' 50 ||
        fail "real: the password did not arrive"
    sleep 0.5
    # The dialog takes the keyboard back, then Close by its key.
    swaymsg "[con_id=$dialog_id] focus" >/dev/null
    sleep 0.3
    wtype -M alt c -m alt
    wait_windows 1 || fail "real: Alt+C did not close the password dialog"
    sleep 0.3
    scan=$(stack_scan "$program" steppedUnicode)
    echo "real: memory after Close: $(tr '\n' ' ' <<<"$scan")"
    case "$scan" in
    clean | "not checked"*) ;;
    *) fail "real: after Close the memory holds the password" ;;
    esac
else
    fail "real: no main window"
fi
stop_clients

# Escape ends the arming and leaves the dialog open; a click into the target then types nothing.
start_target specials
start_dialog specials
arm escape
wtype -k Escape
expect_drag_text '^dragText Input password automatically:' "escape"
kill -0 "$DIALOG" 2>/dev/null || fail "escape: the dialog closed"
click_target
expect_nothing_typed escape
stop_clients

# The arming ends by itself.
start_target specials
start_dialog specials --arm-timeout 1500
arm timeout
expect_drag_text '^dragText Input password automatically:' "timeout"
click_target
expect_nothing_typed timeout
stop_clients

# A click into our own main window types nothing and keeps the arming; the target still gets
# the password afterwards.
start_target specials
start_dialog specials
arm "own window"
read -r mx my mw mh <<<"$(stack_sway_rect "Stand-in main window")"
stack_click_at $((mx + mw - 30)) $((my + mh - 30))
sleep 1
expect_no_keys_here "own window"
expect_drag_text '^dragText Now click' "own window: still armed"
grim "$SHOTS/sway-armed.png"
click_target
stack_wait_for "$STACK_WORK/target.out" '^typed ' || fail "own window: nothing arrived later"
sleep 0.5
expect_target_text "own window"
stop_clients

# The clipboard after Copy and Exit: another client pastes the password, marked secret; the
# helper serves until another client copies.
start_dialog unicode
click_control Glyphlock "$STACK_WORK/dialog.out" copyButton
sleep 0.3
click_control Glyphlock "$STACK_WORK/dialog.out" exitButton
stack_wait_for "$STACK_WORK/dialog.out" '^exitRequested 1' || fail "clipboard: Exit did not end"
wait "$DIALOG" 2>/dev/null
clients=()
pasted=$(wl-paste -n -t text/plain 2>&1 | "$BIN/e2e_LineEditTarget" --stdin unicode)
[ "$pasted" = match ] || fail "clipboard: wl-paste after exit gave no password"
[ "$(wl-paste -n -t x-kde-passwordManagerHint 2>&1)" = secret ] ||
    fail "clipboard: no secret mark ($(wl-paste -l 2>&1 | xargs))"
pgrep -f -x "$BIN/glyphlock-wl-clipboard" >/dev/null || fail "clipboard: no helper runs"
echo other | wl-copy
for _ in $(seq 30); do pgrep -f -x "$BIN/glyphlock-wl-clipboard" >/dev/null || break; sleep 0.1; done
pgrep -f -x "$BIN/glyphlock-wl-clipboard" >/dev/null && fail "clipboard: the helper outlived another copy"
[ "$(wl-paste -n 2>&1)" = other ] || fail "clipboard: the other copy did not take"

if [ "$failures" -gt 0 ]; then
    echo "sway: $failures failures"
    exit 1
fi
echo "sway: all passed"
