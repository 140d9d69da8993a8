// SPDX-FileCopyrightText: 2026 Tamsk
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/x11/KeySender.h"

void KeySender::begin(const KeyPlan& keys)
{
    plan = &keys;
    nextBatch = 0;
    sent = 0;
}

KeySender::Step KeySender::sendNextBatch()
{
    if (!plan || nextBatch >= plan->batches.size())
        return Step::Finished;
    // The remaps count too: a spare key typing a password character is no business of a
    // window we do not type into.
    if (!output.targetHoldsFocus())
        return Step::FocusLost;
    const KeyBatch& batch = plan->batches[nextBatch++];
    for (const auto& [keycode, keysym] : batch.remaps)
        output.remap(keycode, keysym);
    for (const PlannedKey& key : batch.keys) {
        output.press(key);
        ++sent;
    }
    return nextBatch < plan->batches.size() ? Step::Sent : Step::Finished;
}

void KeySender::reset()
{
    plan = nullptr;
    nextBatch = 0;
    sent = 0;
}
