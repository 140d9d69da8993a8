// SPDX-FileCopyrightText: 2026 Tamsk
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/x11/KeyPlan.h"

#include <cstddef>

// Where the keys of a delivery go, and who says whether they may.
class KeyOutput
{
public:
    virtual ~KeyOutput() = default;
    // Whether the target holds the keyboard focus at this moment. Asked right before every
    // batch: the focus may have moved while the target was reading the last one.
    virtual bool targetHoldsFocus() = 0;
    virtual void remap(unsigned keycode, Keysym keysym) = 0;
    // Presses and releases the key, with Shift held around it or not.
    virtual void press(const PlannedKey& key) = 0;
};

// Sends a key plan batch by batch, and not one key of a batch unless the target holds the
// keyboard focus right before it. Between batches the caller waits for the target to read its
// keys; whoever took the focus meanwhile, a chat window say, must not get the rest of the
// password.
class KeySender
{
public:
    enum class Step
    {
        Sent,     // a batch went out; more follow once the target has read it
        Finished, // the last batch went out
        FocusLost // the target no longer holds the focus: nothing of this batch went out
    };

    explicit KeySender(KeyOutput& output) : output(output) {}

    // From the first batch of the plan, which must outlive the sending.
    void begin(const KeyPlan& plan);
    Step sendNextBatch();
    // Characters that went out so far (one key each).
    std::size_t charactersSent() const { return sent; }
    void reset();

private:
    KeyOutput& output;
    const KeyPlan* plan = nullptr;
    std::size_t nextBatch = 0;
    std::size_t sent = 0;
};
