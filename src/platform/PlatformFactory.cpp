// SPDX-FileCopyrightText: 2026 Tamsk
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/PlatformFactory.h"

#include <QGuiApplication>

#ifdef GLYPHLOCK_HAVE_X11
#include "platform/x11/X11ClipboardKeeper.h"
#include "platform/x11/X11Platform.h"
#endif
#ifdef GLYPHLOCK_HAVE_WAYLAND
#include "platform/wayland/VirtualKeyboard.h"
#include "platform/wayland/VirtualKeyboardTyping.h"
#include "platform/wayland/WaylandClipboardKeeper.h"
#endif
#ifdef GLYPHLOCK_HAVE_PORTAL
#include "platform/wayland/PortalSession.h"
#include "platform/wayland/PortalTyping.h"
#endif

namespace {

// Picks the automatic-input and clipboard backends from the Qt platform name and from which
// backends were compiled in. createDeliveryPlatform tries X11 first, then a Wayland virtual
// keyboard, then the portal, and falls back to a DeliveryPlatform with no roles.
// createClipboardKeeper works the same way, with the base ClipboardKeeper last. prepareAtStart
// contacts the portal only on Wayland without a virtual keyboard.
bool runsOnX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

bool runsOnWayland()
{
    // Any platform name that begins with wayland counts, not only the exact name.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

void PlatformFactory::prepareAtStart()
{
#ifdef GLYPHLOCK_HAVE_WAYLAND
    // Where a keyboard of our own types, the portal is never asked.
    if (!runsOnWayland() || VirtualKeyboard::isOffered())
        return;
#endif
#ifdef GLYPHLOCK_HAVE_PORTAL
    // With Wayland support compiled in, this is reached only when no virtual keyboard is offered;
    // the check repeats for builds without that support.
    if (runsOnWayland())
        PortalSession::identifyAtStart();
#endif
}

std::unique_ptr<DeliveryPlatform> PlatformFactory::createDeliveryPlatform()
{
#ifdef GLYPHLOCK_HAVE_X11
    if (runsOnX11()) {
        // One X11 object fills the pick, window-typing and own-windows roles. If opening it fails,
        // the Wayland branches do not match, so the result is the role-less platform.
        if (std::shared_ptr<X11Platform> x11 = X11Platform::open())
            return std::make_unique<DeliveryPlatform>(
                DeliveryPlatform::Roles{x11, x11, nullptr, x11});
    }
#endif
#ifdef GLYPHLOCK_HAVE_WAYLAND
    // Best first: a keyboard of our own types every character exactly.
    if (runsOnWayland() && VirtualKeyboard::isOffered())
        return std::make_unique<DeliveryPlatform>(DeliveryPlatform::Roles{
            nullptr, nullptr, std::make_shared<VirtualKeyboardTyping>(), nullptr});
#endif
#ifdef GLYPHLOCK_HAVE_PORTAL
    // GNOME and KDE offer no virtual keyboard to clients, only the portal.
    if (runsOnWayland()) {
        if (std::shared_ptr<PortalTyping> portal = PortalTyping::open())
            return std::make_unique<DeliveryPlatform>(
                DeliveryPlatform::Roles{nullptr, nullptr, portal, nullptr});
    }
#endif
    // With no roles, gesture() is None, so nothing is typed.
    return std::make_unique<DeliveryPlatform>();
}

std::unique_ptr<ClipboardKeeper> PlatformFactory::createClipboardKeeper()
{
#ifdef GLYPHLOCK_HAVE_X11
    if (runsOnX11())
        return std::make_unique<X11ClipboardKeeper>();
#endif
#ifdef GLYPHLOCK_HAVE_WAYLAND
    if (runsOnWayland())
        return std::make_unique<WaylandClipboardKeeper>();
#endif
    return std::make_unique<ClipboardKeeper>();
}
