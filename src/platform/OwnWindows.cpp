// SPDX-FileCopyrightText: 2026 Tamsk
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/OwnWindows.h"

#include <QWidget>

// Do-nothing defaults: a widget's handle is its winId, or 0 for null. Marks are ignored, and focus
// always counts as held.
OwnWindows::~OwnWindows() = default;

WindowId OwnWindows::windowOf(QWidget* topLevel)
{
    return topLevel ? WindowId(topLevel->winId()) : 0;
}

void OwnWindows::markModal(WindowId) {}

void OwnWindows::setFocusable(WindowId, bool) {}

bool OwnWindows::holdsKeyboardFocus(WindowId)
{
    return true;
}
