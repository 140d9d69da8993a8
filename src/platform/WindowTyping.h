// SPDX-FileCopyrightText: 2026 Tamsk
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/TypeResult.h"

#include <QPoint>
#include <QString>

// Typing into the input box of a window the user picked (the DragToWindow gesture).
class WindowTyping
{
public:
    virtual ~WindowTyping() = default;
    // Focuses the input box of the target at the global position and types the text there,
    // without holding up the event loop: `done` runs once, when the keys went out or with the
    // reason why not.
    virtual void startTyping(WindowId target, const QPoint& globalPos, const QString& text,
                             TypingDone done) = 0;
    // Ends a delivery that has not finished; its `done` never runs and nothing more is typed.
    virtual void cancelTyping() = 0;
    // How many characters of the last delivery went in: all of them when it was Typed, the
    // ones before the stop when it was Interrupted, none otherwise.
    virtual qsizetype charactersTyped() const = 0;
};
