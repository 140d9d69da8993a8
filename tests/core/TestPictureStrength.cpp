// SPDX-FileCopyrightText: 2026 Tamsk
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/PictureStrength.h"

#include <QTest>

#include <cmath>
#include <random>

using Rows = std::vector<std::string>;
Q_DECLARE_METATYPE(Rows)

namespace {

Rows filled(int columns, int rows, char icon = 'a')
{
    return Rows(std::size_t(rows), std::string(std::size_t(columns), icon));
}

// Cells of the starting 8 x 7 grid changed at random, each to another of the six icons.
Rows randomChanges(std::mt19937& random, int changes)
{
    Rows rows = filled(8, 7);
    std::vector<int> cells(56);
    for (int i = 0; i < 56; ++i)
        cells[std::size_t(i)] = i;
    std::shuffle(cells.begin(), cells.end(), random);
    for (int i = 0; i < changes; ++i) {
        const int cell = cells[std::size_t(i)];
        rows[std::size_t(cell / 8)][std::size_t(cell % 8)] =
            char('b' + std::uniform_int_distribution<int>(0, 4)(random));
    }
    return rows;
}

long changedCells(const Rows& rows)
{
    long changed = 0;
    for (const std::string& row : rows)
        changed += long(std::count_if(row.begin(), row.end(), [](char c) { return c != 'a'; }));
    return changed;
}

} // namespace

class TestPictureStrength : public QObject
{
    Q_OBJECT

private slots:
    // Sums of C(n, j) * (icons - 1)^j taken exactly (big integers) elsewhere: below the
    // commonest number of changes, beyond it, and all cells.
    void changedPicturesAreCounted_data()
    {
        QTest::addColumn<int>("cells");
        QTest::addColumn<int>("changes");
        QTest::addColumn<int>("icons");
        QTest::addColumn<double>("log10Count");
        QTest::addRow("none") << 56 << 0 << 6 << 0.0;
        QTest::addRow("3 cells, up to 2") << 3 << 2 << 6 << std::log10(91.0);
        QTest::addRow("8 x 7, up to 5") << 56 << 5 << 6 << std::log10(12169985031.0);
        QTest::addRow("8 x 7, up to 30") << 56 << 30 << 6 << 36.898580759323295;
        QTest::addRow("8 x 7, up to 50") << 56 << 50 << 6 << 43.54144335199119;
        QTest::addRow("8 x 7, all") << 56 << 56 << 6 << 56 * std::log10(6.0);
        QTest::addRow("4K, up to 200") << 3440 << 200 << 6 << 469.6518242869553;
        QTest::addRow("4K, up to 2860") << 3440 << 2860 << 6 << 2676.428165433497;
        QTest::addRow("4K, up to 3000") << 3440 << 3000 << 6 << 2676.840301319681;
    }

    void changedPicturesAreCounted()
    {
        QFETCH(int, cells);
        QFETCH(int, changes);
        QFETCH(int, icons);
        QFETCH(double, log10Count);
        QVERIFY2(std::abs(log10WithinChanges(cells, changes, icons) - log10Count) < 1e-9,
                 qPrintable(QString::number(log10WithinChanges(cells, changes, icons), 'g', 17)));
    }

    // The guesses, each the cheapest description an attacker tries; at 8 x 7 he tries that
    // shape first, with six icons he tries six first. The descriptions other than "the
    // starting picture plus changes" are tried in turns of four (start, tiles, mirrors,
    // strokes), so they cost four times their count.
    void guessesOfTypicalPictures_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<double>("guesses");
        QTest::addColumn<int>("score");
        QTest::addRow("starting grid") << filled(8, 7) << 1.0 << 0;
        // 1 + 56 * 5
        Rows one = filled(8, 7);
        one[2][3] = 'b';
        QTest::addRow("one changed cell") << one << 281.0 << 0;
        // Seven icons are tried after six: 2 * (1 + 56 * 6)
        Rows seventh = filled(8, 7);
        seventh[2][3] = 'g';
        QTest::addRow("one cell on a seventh icon") << seventh << 674.0 << 0;
        // sum over j <= 5 of C(56, j) * 5^j
        QTest::addRow("five changed cells") << Rows{"abaaaaaa", "aaaaacaa", "daaaaaaa", "aaaaaaaa",
                                                    "aaaaaaaa", "aaaaaaea", "aaafaaaa"}
                                            << 12169985031.0 << 1;
        // One click on each of twelve cells: the second icon alone, chosen among five
        // (1 + 5 palettes), in twelve of 56 cells: 6 * sum over j <= 12 of C(56, j)
        QTest::addRow("twelve cells clicked once")
            << Rows{"baabbaba", "aabaaaaa", "abaabaaa", "aaaaabaa",
                    "baabaaaa", "aaaaaaba", "abaaaaaa"}
            << 4512945832764.0 << 2;
        // A 2 x 2 tile after every tile of at most four cells: 4 * (6 + 2 * 6^2 + 2 * 6^3 + 3 *
        // 6^4)
        QTest::addRow("checkerboard") << Rows{"abababab", "babababa", "abababab", "babababa",
                                              "abababab", "babababa", "abababab"}
                                      << 17592.0 << 0;
        // Left-right mirror of 28 free cells, three of them changed, on one of six
        // backgrounds, one of four mirrors: 4 * 4 * 6 * (1 + 28 * 5 + C(28, 2) * 5^2 +
        // C(28, 3) * 5^3)
        QTest::addRow("mirror picture") << Rows{"aaaaaaaa", "abaaaaba", "aaaaaaaa", "aacaacaa",
                                                "aaaaaaaa", "adaaaada", "aaaaaaaa"}
                                        << 40232736.0 << 0;
        // Mirrored both ways: 16 free cells, 7 of them on the border icon.
        QTest::addRow("border") << Rows{"eeeeeeee", "eaaaaaae", "eaaaaaae", "eaaaaaae",
                                        "eaaaaaae", "eaaaaaae", "eeeeeeee"}
                                << 99238615776.0 << 1;
        // Two strokes of 43 lines (7 rows, 8 columns, 2 x 14 diagonals) in 6 icons each, on one
        // of 6 backgrounds: 4 * 6 * (1 + 258 + 258^2)
        QTest::addRow("a column and a diagonal")
            << Rows{"caaaaaab", "acaaaaab", "aacaaaab", "aaacaaab",
                    "aaaacaab", "aaaaacab", "aaaaaacb"}
            << 1603752.0 << 0;
        // A 5 x 5 grid is tried after every shape of at most 25 cells: 1 + 87 shapes.
        QTest::addRow("starting icon, other shape") << filled(5, 5) << 88.0 << 0;
    }

    void guessesOfTypicalPictures()
    {
        QFETCH(Rows, rows);
        QFETCH(double, guesses);
        QFETCH(int, score);
        const PictureStrength strength = estimatePictureStrength(rows);
        QVERIFY2(std::abs(strength.log10Guesses - std::log10(guesses)) < 1e-6,
                 qPrintable(QStringLiteral("10^%1 guesses").arg(strength.log10Guesses)));
        QCOMPARE(strength.score, score);
    }

    // A random grid is about as strong as any picture of its size: nearly all of the 6^56.
    void randomGridIsAsStrongAsItsSize()
    {
        std::mt19937 random(32);
        for (int round = 0; round < 20; ++round) {
            Rows rows = filled(8, 7);
            for (std::string& row : rows) {
                for (char& cell : row)
                    cell = char('a' + std::uniform_int_distribution<int>(0, 5)(random));
            }
            const double all = 56 * std::log10(6.0);
            const PictureStrength strength = estimatePictureStrength(rows);
            QVERIFY2(strength.log10Guesses <= all + 1e-9 && strength.log10Guesses > all - 8,
                     qPrintable(QString::number(strength.log10Guesses)));
            QCOMPARE(strength.score, 4);
        }
    }

    // Honest: never more guesses than enumerating the changes from the starting picture,
    // whatever other description was found.
    void neverAboveTheSimpleEnumeration()
    {
        std::mt19937 random(7);
        for (int changes = 0; changes <= 56; ++changes) {
            const Rows rows = randomChanges(random, changes);
            const double simple = log10WithinChanges(56, changedCells(rows), 6);
            QVERIFY2(estimatePictureStrength(rows).log10Guesses <= simple + 1e-9,
                     qPrintable(QStringLiteral("%1 changes").arg(changes)));
        }
    }

    // A grid of the starting icon alone stays too guessable whatever its shape.
    void startingIconAtAnySizeIsTooGuessable()
    {
        for (const auto& [columns, rows] : {std::pair{3, 1}, {8, 7}, {28, 13}, {80, 43}})
            QCOMPARE(estimatePictureStrength(filled(columns, rows)).score, 0);
        QCOMPARE(estimatePictureStrength({}).log10Guesses, 0.0);
    }

    void scoreSteps_data()
    {
        QTest::addColumn<double>("log10Guesses");
        QTest::addColumn<int>("score");
        const std::pair<double, int> steps[] = {{0, 0},  {8.99, 0},  {9, 1},  {11.99, 1},
                                                {12, 2}, {13.99, 2}, {14, 3}, {15.99, 3},
                                                {16, 4}, {2680, 4}};
        for (const auto& [log10Guesses, score] : steps)
            QTest::addRow("10^%g", log10Guesses) << log10Guesses << score;
    }

    void scoreSteps()
    {
        QFETCH(double, log10Guesses);
        QFETCH(int, score);
        QCOMPARE(strengthScore(log10Guesses), score);
    }
};

QTEST_GUILESS_MAIN(TestPictureStrength)
#include "TestPictureStrength.moc"
