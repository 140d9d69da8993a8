// SPDX-FileCopyrightText: 2026 Tamsk
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/VirtualKeyboardTyping.h"

void VirtualKeyboardTyping::prepareTyping(TypingDone done)
{
    done(keyboard.open() ? TypeResult::Ready : TypeResult::NotAvailable);
}

void VirtualKeyboardTyping::startTypingIntoFocus(const QString& text, TypingDone done)
{
    // Checked before any key goes out: a password is typed whole or not at all.
    if (!VirtualKeyboard::canType(text)) {
        done(TypeResult::Untypable);
        return;
    }
    if (!keyboard.open()) {
        done(TypeResult::NotAvailable);
        return;
    }
    if (keyboard.type(text)) {
        done(TypeResult::Typed);
        return;
    }
    // The compositor went away or refused us: a new connection next time.
    keyboard.close();
    done(TypeResult::DesktopGone);
}
