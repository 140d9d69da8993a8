// SPDX-FileCopyrightText: 2026 Tamsk
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RecordingPlatform.h"

// Always fills the own-windows role with the recording; DragToWindow also fills picking and window
// typing, ArmThenFocus fills focus typing, and any other gesture leaves only the own-windows role.
RecordingPlatform::Made RecordingPlatform::make(Gesture gesture)
{
    auto recording = std::make_shared<RecordingPlatform>();
    DeliveryPlatform::Roles roles;
    roles.ownWindows = recording;
    if (gesture == Gesture::DragToWindow) {
        roles.picking = recording;
        roles.windowTyping = recording;
    } else if (gesture == Gesture::ArmThenFocus) {
        roles.focusTyping = recording;
    }
    return {recording.get(), std::make_unique<DeliveryPlatform>(std::move(roles))};
}

void RecordingPlatform::removeWindow(WindowId id)
{
    windows.removeIf([id](const FakeWindow& window) { return window.id == id; });
}

WindowId RecordingPlatform::windowAt(const QPoint& globalPos)
{
    // Walks from the last window added to the first, since later windows lie on top: a point
    // inside two rects answers the one added later.
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        if (it->rect.contains(globalPos))
            return it->id;
    }
    return 0;
}

bool RecordingPlatform::isWindow(WindowId window)
{
    return std::any_of(windows.cbegin(), windows.cend(),
                       [window](const FakeWindow& w) { return w.id == window; });
}

WindowId RecordingPlatform::parentOf(WindowId window)
{
    for (const FakeWindow& w : windows) {
        if (w.id == window)
            return w.parent;
    }
    return 0;
}

QString RecordingPlatform::className(WindowId window)
{
    for (const FakeWindow& w : windows) {
        if (w.id == window)
            return w.className;
    }
    return QString();
}

void RecordingPlatform::showFrame(WindowId window)
{
    frameLog.append(QStringLiteral("show %1").arg(window, 0, 16));
    frameShownOn = window;
}

void RecordingPlatform::hideFrame()
{
    frameLog.append(QStringLiteral("hide"));
    frameShownOn = 0;
}

void RecordingPlatform::startTyping(WindowId target, const QPoint& globalPos, const QString& text,
                                    TypingDone done)
{
    typed.append({target, globalPos, text});
    const TypeResult result = typeResult;
    // With holdTyping the callback is kept for the test to answer later, which leaves the delivery
    // in its typing state; otherwise it is answered at once with typeResult.
    if (holdTyping)
        pendingTyping = std::move(done);
    else
        done(result);
}

void RecordingPlatform::cancelTyping()
{
    // Counts a cancel only while a held typing is outstanding.
    if (pendingTyping)
        ++cancels;
    pendingTyping = nullptr;
}

void RecordingPlatform::prepareTyping(TypingDone done)
{
    ++armRequests;
    if (holdArming)
        pendingArming = std::move(done);
    else
        done(armResult);
}

void RecordingPlatform::startTypingIntoFocus(const QString& text, TypingDone done)
{
    // Focus typing is recorded with target 0 and a null point, which tells it apart in `typed`.
    startTyping(0, QPoint(), text, std::move(done));
}

void RecordingPlatform::setFocusable(WindowId window, bool focusable)
{
    // Removing first keeps at most one entry per window, however often this is called.
    unfocusable.removeAll(window);
    if (!focusable)
        unfocusable.append(window);
}
