// SPDX-FileCopyrightText: 2026 Tamsk
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "matrix/StrengthMeter.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <array>
#include <cmath>

namespace {

constexpr int kSteps = 4;
constexpr QSize kStep{8, 6};
constexpr int kStepGap = 2;
constexpr int kWordGap = 6;
constexpr QColor kUnreached{72, 72, 72};

// zxcvbn's attackers: online against a service that limits the attempts, online against one
// that does not, offline against a slow hash and against a fast one (MD5, as the password's).
struct Attack
{
    double log10PerSecond;
    const char* text;
};
const std::array<Attack, 4> kAttacks{{
    {std::log10(100.0 / 3600),
     QT_TRANSLATE_NOOP("StrengthMeter", "Online, throttled (100 per hour): %1")},
    {1, QT_TRANSLATE_NOOP("StrengthMeter", "Online, unthrottled (10 per second): %1")},
    {4, QT_TRANSLATE_NOOP("StrengthMeter", "Offline, slow hash (10⁴ per second): %1")},
    {10, QT_TRANSLATE_NOOP("StrengthMeter", "Offline, fast hash (10¹⁰ per second): %1")},
}};

QColor colourOf(int score)
{
    static const std::array<QColor, 5> colours{QColor(255, 64, 64), QColor(255, 140, 0),
                                               QColor(255, 215, 0), QColor(154, 205, 50),
                                               QColor(50, 205, 50)};
    return colours[std::size_t(std::clamp(score, 0, 4))];
}

QString translated(const char* text)
{
    return QCoreApplication::translate("StrengthMeter", text);
}

// The units of a time as zxcvbn counts them (a month of 31 days, a year of 12 months), each up
// to the next; beyond a hundred years, "centuries".
struct TimeUnit
{
    double seconds;
    const char* one;
    const char* many;
};
constexpr double kDay = 24 * 3600.0;
const std::array<TimeUnit, 7> kTimeUnits{{
    {1, QT_TRANSLATE_NOOP("StrengthMeter", "1 second"),
     QT_TRANSLATE_NOOP("StrengthMeter", "%1 seconds")},
    {60, QT_TRANSLATE_NOOP("StrengthMeter", "1 minute"),
     QT_TRANSLATE_NOOP("StrengthMeter", "%1 minutes")},
    {3600, QT_TRANSLATE_NOOP("StrengthMeter", "1 hour"),
     QT_TRANSLATE_NOOP("StrengthMeter", "%1 hours")},
    {kDay, QT_TRANSLATE_NOOP("StrengthMeter", "1 day"),
     QT_TRANSLATE_NOOP("StrengthMeter", "%1 days")},
    {31 * kDay, QT_TRANSLATE_NOOP("StrengthMeter", "1 month"),
     QT_TRANSLATE_NOOP("StrengthMeter", "%1 months")},
    {12 * 31 * kDay, QT_TRANSLATE_NOOP("StrengthMeter", "1 year"),
     QT_TRANSLATE_NOOP("StrengthMeter", "%1 years")},
    // Only its start: the end of the years.
    {100 * 12 * 31 * kDay, nullptr, nullptr},
}};

// 10 raised to a whole power, written as on paper: 10¹².
QString powerOfTen(long exponent)
{
    static const QString superscripts = QString::fromUtf8("⁰¹²³⁴⁵⁶⁷⁸⁹");
    QString text = QStringLiteral("10");
    for (QChar digit : QString::number(exponent))
        text += superscripts[digit.digitValue()];
    return text;
}

} // namespace

StrengthMeter::StrengthMeter(const QFont& font, QWidget* parent) : QLabel(parent), textFont(font)
{
    setObjectName(QStringLiteral("strengthMeter"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves reach the window through mouseMoveEvent; without tracking they would end here.
    setMouseTracking(true);
    // Until it has its place.
    hide();
    describe();
}

void StrengthMeter::setStrength(const PictureStrength& strength)
{
    const bool scoreChanged = strength.score != shown.score;
    shown = strength;
    describe();
    if (scoreChanged) {
        // The word's width goes with the score.
        place(lastRoom);
        update();
    }
}

void StrengthMeter::place(const QRect& room)
{
    lastRoom = room;
    if (room.width() < barWidth()) {
        withWord = false;
        hide();
        return;
    }
    const int full = barWidth() + kWordGap + wordWidth();
    withWord = room.width() >= full;
    setGeometry(QRect(room.topLeft(), QSize(withWord ? full : barWidth(), room.height())));
    show();
}

QString StrengthMeter::word(int score)
{
    switch (score) {
    case 0:
        //: Strength of the picture, score 0 of 4 (as zxcvbn says it).
        return tr("too guessable");
    case 1:
        //: Score 1 of 4.
        return tr("very guessable");
    case 2:
        //: Score 2 of 4.
        return tr("somewhat guessable");
    case 3:
        //: Score 3 of 4.
        return tr("safely unguessable");
    default:
        //: Score 4 of 4.
        return tr("very unguessable");
    }
}

QString StrengthMeter::timeText(double log10Seconds)
{
    if (log10Seconds < 0)
        return tr("less than a second");
    const double seconds = std::pow(10.0, log10Seconds);
    for (std::size_t i = 0; i + 1 < kTimeUnits.size(); ++i) {
        const TimeUnit& unit = kTimeUnits[i];
        if (seconds >= kTimeUnits[i + 1].seconds)
            continue;
        const long count = std::lround(seconds / unit.seconds);
        return count == 1 ? translated(unit.one) : translated(unit.many).arg(count);
    }
    return tr("centuries");
}

void StrengthMeter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const QColor colour = colourOf(shown.score);
    const QFontMetrics metrics(textFont);
    // The steps sit on the middle of the text's lower-case letters.
    const int stepTop = metrics.ascent() - (metrics.xHeight() + kStep.height()) / 2;
    for (int step = 0; step < kSteps; ++step)
        painter.fillRect(QRect(QPoint(step * (kStep.width() + kStepGap), stepTop), kStep),
                         step < shown.score ? colour : kUnreached);
    if (!withWord)
        return;
    painter.setFont(textFont);
    painter.setPen(colour);
    painter.drawText(QPoint(barWidth() + kWordGap, metrics.ascent()), word(shown.score));
}

void StrengthMeter::mouseMoveEvent(QMouseEvent* event)
{
    event->ignore();
}

int StrengthMeter::barWidth() const
{
    return kSteps * kStep.width() + (kSteps - 1) * kStepGap;
}

int StrengthMeter::wordWidth() const
{
    return QFontMetrics(textFont).horizontalAdvance(word(shown.score));
}

void StrengthMeter::describe()
{
    //: Spoken name of the strength meter: the score of 4, then its word.
    const QString name = tr("Picture strength: %1 of 4 %2").arg(shown.score).arg(word(shown.score));
    // A screen reader hears of a new name only when the score changed, not at every step.
    if (name != accessibleName())
        setAccessibleName(name);
    const double log10Guesses = shown.log10Guesses;
    const long exponent = std::lround(log10Guesses);
    const long count = std::lround(std::pow(10.0, log10Guesses));
    QStringList lines{
        count == 1 ? tr("An attacker finds this picture at the first guess.")
                   : tr("An attacker finds this picture in about %1 guesses.")
                         .arg(log10Guesses < 6 ? QString::number(count) : powerOfTen(exponent))};
    for (const Attack& attack : kAttacks)
        lines << translated(attack.text).arg(timeText(log10Guesses - attack.log10PerSecond));
    setToolTip(lines.join(QLatin1Char('\n')));
}
