// SPDX-FileCopyrightText: 2026 Tamsk
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/FocusTyping.h"
#include "platform/wayland/VirtualKeyboard.h"

// Typing into the focus on compositors that offer a virtual keyboard to clients (sway and the
// other wlroots compositors): every character, with keymaps made of the text's own characters.
class VirtualKeyboardTyping : public FocusTyping
{
public:
    // The keyboard is made when typing is armed, ahead of the first key.
    void prepareTyping(TypingDone done) override;
    // The whole text in one go (a few round trips): `done` runs before this returns.
    void startTypingIntoFocus(const QString& text, TypingDone done) override;
    // Nothing to end: typing never outlasts startTypingIntoFocus.
    void cancelTyping() override {}

private:
    VirtualKeyboard keyboard;
};
