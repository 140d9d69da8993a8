// SPDX-FileCopyrightText: 2026 Tamsk
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/DeliveryPlatform.h"

#include <QList>
#include <QRect>
#include <QStringList>

#include <functional>
#include <memory>

// A window system made up by the test, in every role: it answers from the test's list of
// windows and records what it was asked to draw and type. Answers at once unless told to hold
// an answer until the test gives it.
class RecordingPlatform : public WindowPicking,
                          public WindowTyping,
                          public FocusTyping,
                          public OwnWindows
{
public:
    struct FakeWindow
    {
        WindowId id = 0;
        QRect rect; // global; later windows lie on top of earlier ones
        QString className;
        WindowId parent = 0;
    };
    // A platform that offers the gesture, this recording in each role it needs.
    struct Made
    {
        RecordingPlatform* recording;
        std::unique_ptr<DeliveryPlatform> platform;
    };
    static Made make(Gesture gesture = Gesture::DragToWindow);

    void addWindow(const FakeWindow& window) { windows.append(window); }
    void removeWindow(WindowId id);

    WindowId windowAt(const QPoint& globalPos) override;
    bool isWindow(WindowId window) override;
    WindowId parentOf(WindowId window) override;
    QString className(WindowId window) override;
    void showFrame(WindowId window) override;
    void hideFrame() override;
    void setFocusable(WindowId window, bool focusable) override;
    void startTyping(WindowId target, const QPoint& globalPos, const QString& text,
                     TypingDone done) override;
    void cancelTyping() override;
    qsizetype charactersTyped() const override { return typedCharacters; }
    void prepareTyping(TypingDone done) override;
    void startTypingIntoFocus(const QString& text, TypingDone done) override;

    QList<FakeWindow> windows;
    // "show 0x..", "hide", in order.
    QStringList frameLog;
    WindowId frameShownOn = 0; // 0 when no frame is visible
    // What it was asked to type, and what it answers.
    struct Typing
    {
        WindowId target;
        QPoint at;
        QString text;
    };
    QList<Typing> typed; // typing into the focus has no target and no point
    // The windows whose focus is withheld now.
    QList<WindowId> unfocusable;
    TypeResult typeResult = TypeResult::Typed;
    // The keys are still going out until the test answers `pendingTyping`.
    bool holdTyping = false;
    TypingDone pendingTyping;
    int cancels = 0;               // cancelTyping calls while keys were going out
    qsizetype typedCharacters = 0; // what charactersTyped answers
    // How the request to arm is answered; held until the test answers `pendingArming`.
    TypeResult armResult = TypeResult::Ready;
    bool holdArming = false;
    TypingDone pendingArming;
    int armRequests = 0;
};
