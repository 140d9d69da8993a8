// SPDX-FileCopyrightText: 2026 Tamsk
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/VirtualKeyboardPlatform.h"

void VirtualKeyboardPlatform::prepareTyping(std::function<void(TypeResult)> done)
{
    done(keyboard.open() ? TypeResult::Ready : TypeResult::NotAvailable);
}

PickerPlatform::TypeResult VirtualKeyboardPlatform::typeIntoFocus(const QString& text)
{
    // Checked before any key goes out: a password is typed whole or not at all.
    if (!VirtualKeyboard::canType(text))
        return TypeResult::Untypable;
    if (!keyboard.open())
        return TypeResult::NotAvailable;
    if (keyboard.type(text))
        return TypeResult::Typed;
    // The compositor went away or refused us: a new connection next time.
    keyboard.close();
    return TypeResult::DesktopGone;
}
