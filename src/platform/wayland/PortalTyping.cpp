// SPDX-FileCopyrightText: 2026 Tamsk
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/PortalTyping.h"

#include "platform/wayland/LayoutKeysyms.h"
#include "platform/wayland/PortalSession.h"
#include "platform/wayland/RestoreTokenStore.h"
#include "platform/wayland/WaylandKeymap.h"

// Null when PortalSession::instance() is null, which is when identifyAtStart found no bus or no
// portal version; every object made here shares that one session.
std::unique_ptr<PortalTyping> PortalTyping::open()
{
    PortalSession* session = PortalSession::instance();
    if (!session)
        return nullptr;
    // The token callbacks are set only when none are, so a later open keeps the first ones.
    if (!session->loadToken) {
        session->loadToken = [] { return RestoreTokenStore::load(); };
        // A token that cannot be kept costs the next run a question, nothing more.
        session->saveToken = [](const QString& token) { RestoreTokenStore::save(token); };
    }
    return std::unique_ptr<PortalTyping>(new PortalTyping(session));
}

PortalTyping::PortalTyping(PortalSession* session) : session(session) {}

PortalTyping::~PortalTyping()
{
    // The typing callback captures this; stopping here drops that callback before it could run on
    // a destroyed object.
    cancelTyping();
}

void PortalTyping::prepareTyping(TypingDone done)
{
    if (!session) {
        done(TypeResult::NotAvailable);
        return;
    }
    // start answers at once when the session is already Ready; otherwise it queues done until the
    // portal's steps end. Failed, and any other state, reads as NotAvailable.
    session->start([done = std::move(done)](PortalSession::State state) {
        switch (state) {
        case PortalSession::State::Ready:
            done(TypeResult::Ready);
            return;
        case PortalSession::State::Declined:
            done(TypeResult::Declined);
            return;
        case PortalSession::State::Refused:
            done(TypeResult::Refused);
            return;
        default:
            done(TypeResult::NotAvailable);
            return;
        }
    });
}

void PortalTyping::startTypingIntoFocus(const QString& text, TypingDone done)
{
    cancelTyping();
    if (!session || session->state() != PortalSession::State::Ready) {
        done(TypeResult::NotAvailable);
        return;
    }
    // Read afresh each time: the user may have switched layouts since the last password.
    const LayoutKeysyms layout(readCompositorKeymap());
    if (!layout.isValid()) {
        done(TypeResult::NotAvailable);
        return;
    }
    // Null when any character, or half a surrogate pair, has no key symbol held in every layout
    // (an é under a layout without it, say), so no key is sent.
    auto keysyms = layout.keysymsFor(text);
    if (!keysyms) {
        done(TypeResult::Untypable);
        return;
    }
    typing = true;
    session->typeKeysyms(std::move(*keysyms), [this, done = std::move(done)](bool typed) {
        typing = false;
        // The session ended under us, or the portal stopped answering.
        done(typed ? TypeResult::Typed : TypeResult::DesktopGone);
    });
}

void PortalTyping::cancelTyping()
{
    // stopTyping clears the session's callback before ending, so the cancelled text's done never
    // runs, and a key left down is released.
    if (typing && session)
        session->stopTyping();
    typing = false;
}
