// SPDX-FileCopyrightText: 2026 Tamsk
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/TypeResult.h"

class QWidget;

// What the window system needs told about our own windows while another program is to get the
// keyboard. The base class is right where nothing needs telling: it does nothing.
class OwnWindows
{
public:
    virtual ~OwnWindows();
    // The handle under which the window system knows one of our own top-level widgets.
    virtual WindowId windowOf(QWidget* topLevel);
    // Tells the window manager that one of our hidden top-levels is a modal window when it
    // shows again, as it was when it first showed, though the toolkit counts it as an ordinary
    // one meanwhile.
    virtual void markModal(WindowId window);
    // Whether the window manager may give one of our top-levels the keyboard focus. Taken
    // away while one of our windows blocks it and another program is to get the focus; given
    // back as it was.
    virtual void setFocusable(WindowId window, bool focusable);
    // Whether the window system has given one of our top-levels the keyboard focus. The
    // toolkit hears of a loss a moment later than the window system, and meanwhile takes a
    // click on the window for one on the active window. The base class cannot tell: yes.
    virtual bool holdsKeyboardFocus(WindowId window);
};
