// SPDX-FileCopyrightText: 2026 Tamsk
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/FocusTyping.h"
#include "platform/OwnWindows.h"
#include "platform/WindowPicking.h"
#include "platform/WindowTyping.h"

#include <memory>

// What automatic input has of the window system, one role per interface: which roles there
// are says which gesture the user makes. One for the application (forApplication), chosen by
// PlatformFactory when first needed, so that a delivery still settling outlives the password
// dialog and every dialog shares one connection to the display; tests build their own.
class DeliveryPlatform
{
public:
    struct Roles
    {
        std::shared_ptr<WindowPicking> picking;     // with windowTyping: the pick
        std::shared_ptr<WindowTyping> windowTyping; // typing into a picked window
        std::shared_ptr<FocusTyping> focusTyping;   // typing into the focus after arming
        std::shared_ptr<OwnWindows> ownWindows;     // null: the base class
    };

    // No roles: no gesture, nothing typed.
    DeliveryPlatform();
    explicit DeliveryPlatform(Roles roles);
    ~DeliveryPlatform();

    static DeliveryPlatform& forApplication();

    Gesture gesture() const;
    // Null unless the gesture needs them.
    WindowPicking* picking() const;
    WindowTyping* windowTyping() const;
    FocusTyping* focusTyping() const;
    OwnWindows& ownWindows() const { return *roles.ownWindows; }
    // Ends whatever delivery is under way, of either gesture.
    void cancelTyping();

private:
    Roles roles;
};
