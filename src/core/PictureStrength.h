// SPDX-FileCopyrightText: 2026 Tamsk
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <string>
#include <vector>

// How guessable a picture is: the guesses an attacker who knows Glyphlock needs before the
// picture comes up, enumerating pictures from simple to complex (docs/ARCHITECTURE.md has the
// model and its formulas).
struct PictureStrength
{
    // The guesses, as a power of ten.
    double log10Guesses = 0;
    // 0 (too guessable) to 4 (very unguessable).
    int score = 0;
};

// The guesses (log10) at which each score from 1 to 4 begins. zxcvbn's 10^3, 10^6, 10^8 and
// 10^10 speak of an attacker who tries 10^4 guesses a second against a slow hash; a picture
// ends in MD5, and sites often keep fast hashes, so the same steps here are meant against
// 10^10 a second: six powers of ten higher.
inline constexpr std::array<double, 4> kScoreThresholds{9, 12, 14, 16};

int strengthScore(double log10Guesses);

// The number of pictures (log10) that differ from one given picture of `cells` cells in at
// most `changes` of them: sum over j <= changes of C(cells, j) * (icons - 1)^j.
double log10WithinChanges(long cells, long changes, int icons);

// The estimate for the rows of a grid (icon letters from 'a').
PictureStrength estimatePictureStrength(const std::vector<std::string>& rows);
