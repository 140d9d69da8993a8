// SPDX-FileCopyrightText: 2026 Tamsk
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/PictureStrength.h"

#include <QFont>
#include <QLabel>
#include <QRect>
#include <QString>

// How guessable the picture is, on the strip below the grid: a bar of four steps and the
// score's word in the score's colour, the guesses and the times to find the picture in the
// tooltip. A label to assistive technology, named with the score and its word.
class StrengthMeter : public QLabel
{
    Q_OBJECT

public:
    StrengthMeter(const QFont& font, QWidget* parent);

    // Repaints only when the score changes: the guesses are read in the tooltip alone.
    void setStrength(const PictureStrength& strength);
    const PictureStrength& strength() const { return shown; }
    // Takes what fits of `room`: bar and word, the bar alone, or nothing.
    void place(const QRect& room);
    bool wordShown() const { return withWord; }

    static QString word(int score);
    // As zxcvbn shows it: "less than a second", "3 hours", "centuries".
    static QString timeText(double log10Seconds);

protected:
    void paintEvent(QPaintEvent* event) override;
    // The meter is part of the strip: the window tells that the pointer is over no cell.
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int barWidth() const;
    int wordWidth() const;
    void describe();

    QFont textFont;
    PictureStrength shown;
    QRect lastRoom;
    bool withWord = false;
};
