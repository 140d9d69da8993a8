// SPDX-FileCopyrightText: 2026 Tamsk
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/DeliveryPlatform.h"

#include "platform/PlatformFactory.h"

#include <QCoreApplication>

namespace {

// Holds the window-system roles that automatic input uses, and works out the gesture from which
// roles are present. forApplication builds one shared instance on first use through
// PlatformFactory, and registers a post routine that deletes it while the application object is
// destroyed. The accessors hand out a role only when the current gesture uses it, so cancelTyping
// reaches at most one delivery.
DeliveryPlatform* applicationPlatform = nullptr;

// While the application object is being destroyed, before the event loop's machinery goes: a
// typist still waiting for its target to read the last keys finishes that first.
void dropApplicationPlatform()
{
    delete applicationPlatform;
    applicationPlatform = nullptr;
}

} // namespace

DeliveryPlatform::DeliveryPlatform() : DeliveryPlatform(Roles{}) {}

DeliveryPlatform::DeliveryPlatform(Roles chosen) : roles(std::move(chosen))
{
    // An empty ownWindows falls back to the do-nothing base class, so ownWindows() can always
    // dereference it.
    if (!roles.ownWindows)
        roles.ownWindows = std::make_shared<OwnWindows>();
}

DeliveryPlatform::~DeliveryPlatform()
{
    cancelTyping();
}

DeliveryPlatform& DeliveryPlatform::forApplication()
{
    if (!applicationPlatform) {
        applicationPlatform = PlatformFactory::createDeliveryPlatform().release();
        qAddPostRoutine(dropApplicationPlatform);
    }
    return *applicationPlatform;
}

Gesture DeliveryPlatform::gesture() const
{
    // The drag needs both the pick and window typing; with only one of them, focus typing is tried
    // next.
    if (roles.picking && roles.windowTyping)
        return Gesture::DragToWindow;
    if (roles.focusTyping)
        return Gesture::ArmThenFocus;
    return Gesture::None;
}

WindowPicking* DeliveryPlatform::picking() const
{
    return gesture() == Gesture::DragToWindow ? roles.picking.get() : nullptr;
}

WindowTyping* DeliveryPlatform::windowTyping() const
{
    return gesture() == Gesture::DragToWindow ? roles.windowTyping.get() : nullptr;
}

FocusTyping* DeliveryPlatform::focusTyping() const
{
    return gesture() == Gesture::ArmThenFocus ? roles.focusTyping.get() : nullptr;
}

void DeliveryPlatform::cancelTyping()
{
    if (WindowTyping* typing = windowTyping())
        typing->cancelTyping();
    if (FocusTyping* typing = focusTyping())
        typing->cancelTyping();
}
