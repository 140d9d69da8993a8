// SPDX-FileCopyrightText: 2026 Tamsk
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

#include <functional>

// What the roles of a window system (WindowPicking, WindowTyping, FocusTyping, OwnWindows)
// speak of: windows by handle, how the user chooses where the password goes, and how a step
// of automatic input ended.

// A native window handle; 0 is "no window".
using WindowId = quint64;

// How the user chooses where the password goes.
enum class Gesture
{
    None,         // no automatic input on this display
    DragToWindow, // drag from the drag area and release over the target (WindowTyping)
    ArmThenFocus  // arm in the drag area, then focus the target (FocusTyping)
};

// How a step of automatic input ended: one name, and one text in the drag area
// (DeliveryController::resultText), for each thing that can happen.
enum class TypeResult
{
    Typed,
    NotAvailable,  // this display offers no way to send keys
    WindowGone,    // the target vanished or refused the focus; nothing was typed
    Untypable,     // a character of the text cannot be produced here; nothing was typed
    Refused,       // the desktop refused the request to type for us
    Declined,      // the user said no when the desktop asked
    NoInputBox,    // no text input under the pointer: nothing was typed or pressed
    Interrupted,   // the target lost the keyboard focus part-way: the rest was not typed
    Ready,         // typing into the focus is armed (FocusTyping::prepareTyping); nothing typed yet
    ClickHeld,     // the window manager never let the focusing click through; nothing typed
    FocusCameBack, // a window of ours took the keyboard back; the rest was not typed
    DesktopGone,   // the compositor or the desktop's portal went away; the rest was not typed
    Error          // something unexpected went wrong; the keyboard is the user's again
};

// Runs once when a step has ended, in the GUI thread.
using TypingDone = std::function<void(TypeResult)>;
