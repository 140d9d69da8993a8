// SPDX-FileCopyrightText: 2026 Tamsk
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/TypeResult.h"

#include <QString>

// Typing into whatever window gets the keyboard focus next (the ArmThenFocus gesture): where
// a program cannot see other programs' windows.
class FocusTyping
{
public:
    virtual ~FocusTyping() = default;
    // Readies typing; may ask the user first and answer later. `done` runs once, in the GUI
    // thread: Ready, otherwise why not.
    virtual void prepareTyping(TypingDone done) = 0;
    // Types the whole text into the window that has the keyboard focus, or nothing, without
    // holding up the event loop longer than one round trip: `done` runs once, when the keys
    // went out or with the reason why not.
    virtual void startTypingIntoFocus(const QString& text, TypingDone done) = 0;
    // Ends a delivery that has not finished; its `done` never runs and nothing more is typed.
    virtual void cancelTyping() = 0;
};
