// SPDX-FileCopyrightText: 2026 Tamsk
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/VirtualKeyboard.h"

#include "base/Privacy.h"
#include "platform/CodePoints.h"
#include "platform/wayland/VirtualKeyPlan.h"
#include "platform/wayland/WaylandGlobals.h"

#include "wayland-virtual-keyboard-unstable-v1-client-protocol.h"

#include <wayland-client.h>

#include <cstring>
#include <ctime>
#include <sys/mman.h>
#include <unistd.h>

namespace {

struct Globals
{
    wl_seat* seat = nullptr;
    zwp_virtual_keyboard_manager_v1* manager = nullptr;
};

void onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0) {
        if (!globals->seat)
            globals->seat =
                static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0) {
        if (!globals->manager)
            globals->manager = static_cast<zwp_virtual_keyboard_manager_v1*>(
                wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
    }
}

void onGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener registryListener{onGlobal, onGlobalRemove};

constexpr char kKeymapStart[] = "xkb_keymap {\n"
                                "  xkb_keycodes \"glyphlock\" {\n"
                                "    minimum = 8;\n"
                                "    maximum = 255;\n";
constexpr char kKeymapMiddle[] = "  };\n"
                                 "  xkb_types \"glyphlock\" { include \"complete\" };\n"
                                 "  xkb_compatibility \"glyphlock\" { include \"complete\" };\n"
                                 "  xkb_symbols \"glyphlock\" {\n";
constexpr char kKeymapEnd[] = "  };\n"
                              "};\n";
// The longest lines for one key: "    <K255> = 263;" and "    key <K255> { [ U10FFFF ] };".
constexpr qsizetype kKeyLinesMax = 20 + 34;

// Appends the number's digits straight to the keymap: a text made for it would be a copy of a
// character's code point left behind in freed memory.
void appendNumber(QByteArray& to, uint32_t value, uint32_t base, int minDigits = 1)
{
    uint32_t power = 1;
    int digits = 1;
    while (value / power >= base) {
        power *= base;
        ++digits;
    }
    for (; digits < minDigits; ++digits)
        to.append('0');
    for (; power > 0; power /= base)
        to.append("0123456789ABCDEF"[value / power % base]);
}

// One keymap for the part's keys, written into one buffer of its final size.
QByteArray keymapFor(const std::vector<std::pair<uint32_t, char32_t>>& keys)
{
    QByteArray keymap;
    keymap.reserve(qsizetype(sizeof kKeymapStart + sizeof kKeymapMiddle + sizeof kKeymapEnd) +
                   qsizetype(keys.size()) * kKeyLinesMax);
    keymap.append(kKeymapStart);
    for (const auto& [key, character] : keys) {
        keymap.append("    <K");
        appendNumber(keymap, key, 10);
        keymap.append("> = ");
        appendNumber(keymap, key + VirtualKeyboard::kKeymapOffset, 10);
        keymap.append(";\n");
    }
    keymap.append(kKeymapMiddle);
    for (const auto& [key, character] : keys) {
        // Keysyms by code point: the format knows every Unicode character this way.
        keymap.append("    key <K");
        appendNumber(keymap, key, 10);
        keymap.append("> { [ U");
        appendNumber(keymap, uint32_t(character), 16, 4);
        keymap.append(" ] };\n");
    }
    keymap.append(kKeymapEnd);
    return keymap;
}

uint32_t nowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint32_t(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

} // namespace

VirtualKeyboard::~VirtualKeyboard()
{
    close();
}

bool VirtualKeyboard::isOffered()
{
    return WaylandGlobals::offers(zwp_virtual_keyboard_manager_v1_interface.name);
}

bool VirtualKeyboard::open()
{
    if (keyboard)
        return true;
    display = wl_display_connect(nullptr);
    if (!display)
        return false;
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &globals);
    const bool found = wl_display_roundtrip(display) >= 0 && globals.seat && globals.manager;
    wl_registry_destroy(registry);
    seat = globals.seat;
    manager = globals.manager;
    if (!found) {
        close();
        return false;
    }
    keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(manager, seat);
    // A keyboard without a keymap is an error to the compositor as soon as it types; give it
    // one at once, so that it is a complete keyboard while it waits.
    if (!uploadKeymap(keysFor(QStringLiteral(" ")).front().keymap) || !flush()) {
        close();
        return false;
    }
    return true;
}

void VirtualKeyboard::close()
{
    if (keyboard)
        zwp_virtual_keyboard_v1_destroy(keyboard);
    if (manager)
        wl_proxy_destroy(reinterpret_cast<wl_proxy*>(manager));
    if (seat)
        wl_seat_destroy(seat);
    if (display) {
        wl_display_roundtrip(display);
        wl_display_disconnect(display);
    }
    keyboard = nullptr;
    manager = nullptr;
    seat = nullptr;
    display = nullptr;
}

bool VirtualKeyboard::canType(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (qsizetype i = 0; i < text.size();) {
        if (!VirtualKeyPlan::isTypable(nextCodePoint(text, i))) // half a pair too
            return false;
    }
    return true;
}

std::vector<VirtualKeyboard::Part> VirtualKeyboard::keysFor(const QString& text)
{
    std::u32string characters;
    characters.reserve(size_t(text.size()));
    for (qsizetype i = 0; i < text.size();)
        characters += nextCodePoint(text, i); // half a surrogate pair is refused by the plan
    std::vector<VirtualKeyPlan::Part> planned = VirtualKeyPlan::plan(characters);
    secureClear(characters);
    std::vector<Part> parts;
    parts.reserve(planned.size());
    for (VirtualKeyPlan::Part& plannedPart : planned) {
        Part part;
        part.keymap = keymapFor(plannedPart.keys);
        part.sequence = std::move(plannedPart.sequence);
        parts.push_back(std::move(part));
        secureClear(plannedPart.keys);
    }
    return parts;
}

bool VirtualKeyboard::type(const QString& text)
{
    std::vector<Part> parts = keysFor(text);
    const bool typed = !parts.empty() && keyboard && typeParts(parts);
    for (Part& part : parts) {
        secureClear(part.keymap);
        secureClear(part.sequence);
    }
    // The keymap names the password's characters: the next program to get keys from us gets
    // the one of a space alone.
    const bool done = typed && uploadKeymap(keysFor(QStringLiteral(" ")).front().keymap);
    if (keyboard)
        overwriteSentKeys();
    return done && flush();
}

// libwayland keeps every request it sent in its connection's ring buffer until later ones take
// their place, and frees it unwiped with the connection: the key events would stay in memory.
// Requests that change nothing (the modifiers are all off already) fill the whole ring again.
void VirtualKeyboard::overwriteSentKeys()
{
    constexpr size_t kRingBytes = 4096;    // the connection's buffer for outgoing requests
    constexpr size_t kModifiersBytes = 24; // header, four numbers
    for (size_t sent = 0; sent < kRingBytes + kModifiersBytes; sent += kModifiersBytes)
        zwp_virtual_keyboard_v1_modifiers(keyboard, 0, 0, 0, 0);
    flush();
}

bool VirtualKeyboard::typeParts(const std::vector<Part>& parts)
{
    for (const Part& part : parts) {
        // The round trip after the keymap returns once the compositor has taken it and passed
        // it on to the focused program, ahead of any key that follows: no key of this part is
        // read with the keymap of the part before.
        if (!uploadKeymap(part.keymap))
            return false;
        zwp_virtual_keyboard_v1_modifiers(keyboard, 0, 0, 0, 0);
        if (!flush())
            return false;
        // One round trip per key event: the compositor hands each on before the next comes.
        for (const uint32_t key : part.sequence) {
            zwp_virtual_keyboard_v1_key(keyboard, nowMs(), key, WL_KEYBOARD_KEY_STATE_PRESSED);
            if (!flush())
                return false;
            zwp_virtual_keyboard_v1_key(keyboard, nowMs(), key, WL_KEYBOARD_KEY_STATE_RELEASED);
            if (!flush())
                return false;
        }
    }
    return true;
}

bool VirtualKeyboard::uploadKeymap(const QByteArray& keymap)
{
    const int fd = memfd_create("glyphlock-keymap", MFD_CLOEXEC);
    if (fd < 0)
        return false;
    // The size handed on counts the terminating zero, as keymaps of real keyboards do.
    const size_t size = size_t(keymap.size()) + 1;
    bool written = ftruncate(fd, off_t(size)) == 0;
    if (written) {
        void* map = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        written = map != MAP_FAILED;
        if (written) {
            std::memcpy(map, keymap.constData(), size);
            munmap(map, size);
        }
    }
    if (written)
        zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                       uint32_t(size));
    ::close(fd);
    return written;
}

bool VirtualKeyboard::flush()
{
    return display && wl_display_roundtrip(display) >= 0 && wl_display_get_error(display) == 0;
}
