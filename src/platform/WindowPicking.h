// SPDX-FileCopyrightText: 2026 Tamsk
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/TypeResult.h"

#include <QPoint>
#include <QString>

// Finding and framing other programs' windows, for the pick (X11 only: Wayland shows a program
// no other program's windows).
class WindowPicking
{
public:
    virtual ~WindowPicking() = default;
    // The top-level window of another program (or ours) under a global pointer position.
    virtual WindowId windowAt(const QPoint& globalPos) = 0;
    virtual bool isWindow(WindowId window) = 0;
    // The parent of a child window, the owner of a top-level one; 0 when there is none.
    virtual WindowId parentOf(WindowId window) = 0;
    virtual QString className(WindowId window) = 0;
    // Outlines the window; one frame at a time, so showing it elsewhere moves it.
    virtual void showFrame(WindowId window) = 0;
    virtual void hideFrame() = 0;
};
