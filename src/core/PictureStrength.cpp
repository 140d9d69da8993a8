// SPDX-FileCopyrightText: 2026 Tamsk
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/PictureStrength.h"

#include "core/IconMatrix.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The window's shape at start: the attacker tries it before any other.
constexpr int kStartColumns = 8;
constexpr int kStartRows = 7;
constexpr int kBuiltInIcons = 6;
// Tiles tried: up to this many columns and rows, and whole rows and columns.
constexpr int kMaxTileSide = 4;
// Strokes beyond this many are cheaper to count as single changes anyway.
constexpr int kMaxStrokes = 8;
// The descriptions an attacker tries side by side: from the starting picture, tiles, mirror
// pictures and strokes. Taking turns, the attacker spends at most this many guesses per guess
// of the one that finds the picture first.
constexpr int kDescriptionKinds = 4;
// The four mirror images: left-right, top-bottom, both, half turn.
constexpr int kMirrorKinds = 4;
// Terms of a sum beyond this many are bounded by a geometric series instead of added.
constexpr int kMaxTerms = 4096;

constexpr double kNever = std::numeric_limits<double>::infinity();

// log10(10^x + 10^y)
double log10Sum(double x, double y)
{
    if (x < y)
        std::swap(x, y);
    if (y == -kNever)
        return x;
    return x + std::log10(1 + std::pow(10.0, y - x));
}

double log10Binomial(long n, long k)
{
    return (std::lgamma(double(n) + 1) - std::lgamma(double(k) + 1) -
            std::lgamma(double(n - k) + 1)) /
           std::log(10.0);
}

// Adds terms that shrink by `ratio(j)` from one to the next (each ratio below 1, falling),
// starting from a term of 1, and bounds what is left after kMaxTerms by a geometric series.
template <typename Ratio> double relativeSum(long first, long last, int step, Ratio ratio)
{
    double sum = 1;
    double term = 1;
    int terms = 0;
    for (long j = first; j != last; j += step) {
        const double r = ratio(j);
        term *= r;
        sum += term;
        if (term < 1e-16 * sum)
            return sum;
        if (++terms == kMaxTerms)
            return r < 1 ? sum + term * r / (1 - r) : kNever;
    }
    return sum;
}

struct Grid
{
    int columns = 0;
    int rows = 0;
    int icons = kBuiltInIcons;
    std::vector<std::uint8_t> cells; // row by row, 0 for 'a'

    long size() const { return long(cells.size()); }
    std::uint8_t at(int column, int row) const
    {
        return cells[std::size_t(row) * std::size_t(columns) + std::size_t(column)];
    }
};

// The letter most cells show, the first one on a tie.
std::uint8_t commonestIcon(const Grid& grid)
{
    std::array<long, IconMatrix::kMaxIconCount> counts{};
    for (std::uint8_t cell : grid.cells)
        ++counts[cell];
    return std::uint8_t(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

// Shapes the attacker tries before this one: the starting shape first, then all shapes by
// their number of cells.
double log10ShapeRank(const Grid& grid)
{
    if (grid.columns == kStartColumns && grid.rows == kStartRows)
        return 0;
    const long cells = grid.size();
    long smaller = 0;
    for (long columns = 1; columns <= std::min<long>(cells, IconMatrix::kMaxColumns); ++columns)
        smaller += cells / columns;
    return std::log10(double(smaller + 1));
}

// The pictures (log10) within as many changes of the grid as the best tile of this shape
// leaves: each place of the tile shows what most of the cells it covers show.
double tileChanges(const Grid& grid, int columns, int rows, std::vector<long>& counts)
{
    const auto icons = std::size_t(grid.icons);
    counts.assign(std::size_t(columns) * std::size_t(rows) * icons, 0);
    const std::uint8_t* cell = grid.cells.data();
    for (int row = 0; row < grid.rows; ++row) {
        long* tileRow = counts.data() + std::size_t(row % rows) * std::size_t(columns) * icons;
        for (int column = 0, inTile = 0; column < grid.columns; ++column, ++cell) {
            ++tileRow[std::size_t(inTile) * icons + *cell];
            if (++inTile == columns)
                inTile = 0;
        }
    }
    long kept = 0;
    for (auto place = counts.begin(); place != counts.end(); place += long(icons))
        kept += *std::max_element(place, place + long(icons));
    return log10WithinChanges(grid.size(), grid.size() - kept, grid.icons);
}

// The starting picture, every cell icon a, plus the cells that differ, each on any other icon;
// or, cheaper when the changes show few icons (one click on each cell shows the second icon
// everywhere), on one of a few other icons chosen first: every choice of as many or fewer is
// tried before, sum over i <= s of C(a - 1, i), and each changed cell shows one of the s.
double startingPicture(const Grid& grid)
{
    std::array<bool, IconMatrix::kMaxIconCount> shown{};
    long changed = 0;
    for (std::uint8_t cell : grid.cells) {
        changed += cell != 0;
        shown[cell] = true;
    }
    const long used = long(std::count(shown.begin() + 1, shown.end(), true));
    double palettes = 0;
    for (long size = 1; size <= used; ++size)
        palettes = log10Sum(palettes, log10Binomial(grid.icons - 1, size));
    return std::min(log10WithinChanges(grid.size(), changed, grid.icons),
                    palettes + log10WithinChanges(grid.size(), changed, int(used) + 1));
}

// A picture made of one small tile repeated over the grid, or one row or one column (or a
// few of them) repeated, plus changes. Tiles come in order of their cells; every tile of as
// many cells or fewer is tried first.
double tiles(const Grid& grid, double below)
{
    struct Tile
    {
        int columns;
        int rows;
        long cells() const { return long(columns) * rows; }
    };
    std::vector<Tile> shapes;
    const auto sides = [](int whole) {
        std::vector<int> list;
        for (int side = 1; side <= std::min(whole, kMaxTileSide); ++side)
            list.push_back(side);
        if (whole > kMaxTileSide)
            list.push_back(whole);
        return list;
    };
    for (int columns : sides(grid.columns)) {
        for (int rows : sides(grid.rows)) {
            // The whole grid as one tile says nothing.
            if (columns != grid.columns || rows != grid.rows)
                shapes.push_back({columns, rows});
        }
    }
    std::stable_sort(shapes.begin(), shapes.end(),
                     [](const Tile& x, const Tile& y) { return x.cells() < y.cells(); });

    const double log10Icons = std::log10(double(grid.icons));
    double best = kNever;
    double tried = -kNever; // every tile of as many cells or fewer
    std::vector<long> counts;
    for (std::size_t i = 0, next = 0; i < shapes.size(); i = next) {
        for (next = i; next < shapes.size() && shapes[next].cells() == shapes[i].cells(); ++next)
            tried = log10Sum(tried, double(shapes[next].cells()) * log10Icons);
        if (tried >= std::min(best, below))
            break;
        for (std::size_t j = i; j < next; ++j)
            best = std::min(best,
                            tried + tileChanges(grid, shapes[j].columns, shapes[j].rows, counts));
    }
    return best;
}

// A mirror picture: a background icon, the free part (one cell of each group of mirrored
// cells) with changes, and changes that break the symmetry.
double mirrors(const Grid& grid)
{
    const std::uint8_t background = commonestIcon(grid);
    double best = kNever;
    for (int kind = 0; kind < kMirrorKinds; ++kind) {
        const bool leftRight = kind == 0 || kind == 2;
        const bool topBottom = kind == 1 || kind == 2;
        const bool halfTurn = kind == 3;
        long groups = 0, freeChanges = 0, breaks = 0;
        for (int row = 0; row < grid.rows; ++row) {
            for (int column = 0; column < grid.columns; ++column) {
                const int mirroredColumn = grid.columns - 1 - column;
                const int mirroredRow = grid.rows - 1 - row;
                // Each group once, from the cell that comes first in it.
                if ((leftRight && mirroredColumn < column) || (topBottom && mirroredRow < row) ||
                    (halfTurn &&
                     (mirroredRow < row || (mirroredRow == row && mirroredColumn < column))))
                    continue;
                std::array<std::uint8_t, 4> members{grid.at(column, row)};
                int size = 1;
                const auto add = [&](int c, int r) {
                    if (c != column || r != row)
                        members[std::size_t(size++)] = grid.at(c, r);
                };
                if (leftRight)
                    add(mirroredColumn, row);
                if (topBottom)
                    add(column, mirroredRow);
                if (leftRight && topBottom && mirroredColumn != column && mirroredRow != row)
                    add(mirroredColumn, mirroredRow);
                if (halfTurn)
                    add(mirroredColumn, mirroredRow);
                // The group shows what most of its cells show, the background on a tie.
                std::uint8_t shown = background;
                int shownCount = int(std::count(members.begin(), members.begin() + size, shown));
                for (int m = 0; m < size; ++m) {
                    const std::uint8_t member = members[std::size_t(m)];
                    const int count =
                        int(std::count(members.begin(), members.begin() + size, member));
                    if (count > shownCount) {
                        shown = member;
                        shownCount = count;
                    }
                }
                ++groups;
                freeChanges += shown != background;
                breaks += size - shownCount;
            }
        }
        best = std::min(best, log10WithinChanges(groups, freeChanges, grid.icons) +
                                  log10WithinChanges(grid.size(), breaks, grid.icons));
    }
    return std::log10(double(kMirrorKinds) * grid.icons) + best;
}

// Straight strokes over a background: whole rows, columns and diagonals, each painted in one
// icon, one after the other, plus changes. The strokes are chosen greedily, each the one that
// puts the most cells right.
class Strokes
{
public:
    explicit Strokes(const Grid& picture)
        : grid(picture), diagonals(grid.columns + grid.rows - 1),
          lines(grid.rows + grid.columns + 2 * diagonals), icons(std::size_t(grid.icons)),
          painted(grid.cells.size(), commonestIcon(grid)), mended(std::size_t(lines) * icons),
          kept(mended.size()), right(std::size_t(lines))
    {
        for (int row = 0; row < grid.rows; ++row) {
            for (int column = 0; column < grid.columns; ++column)
                tally(column, row, +1);
        }
    }

    double log10Pictures()
    {
        long wrong = 0;
        for (std::size_t i = 0; i < painted.size(); ++i)
            wrong += painted[i] != grid.cells[i];
        const double log10Choices = std::log10(double(lines) * grid.icons);
        double sequences = 0; // stroke sequences up to this length
        double best = log10WithinChanges(grid.size(), wrong, grid.icons);
        for (int stroke = 1; stroke <= kMaxStrokes && wrong > 0; ++stroke) {
            // Only a stroke that puts at least two more cells right than it spoils beats
            // counting those cells as changes.
            long bestGain = 1;
            std::size_t chosen = mended.size();
            for (std::size_t place = 0; place < mended.size(); ++place) {
                const long gain = mended[place] - (right[place / icons] - kept[place]);
                if (gain > bestGain) {
                    bestGain = gain;
                    chosen = place;
                }
            }
            if (chosen == mended.size())
                break;
            paint(int(chosen / icons), std::uint8_t(chosen % icons));
            wrong -= bestGain;
            sequences = log10Sum(sequences, double(stroke) * log10Choices);
            best = std::min(best, sequences + log10WithinChanges(grid.size(), wrong, grid.icons));
        }
        return std::log10(double(grid.icons)) + best;
    }

private:
    // Rows, then columns, then diagonals down to the right, then down to the left.
    std::array<int, 4> linesThrough(int column, int row) const
    {
        return {row, grid.rows + column, grid.rows + grid.columns + column - row + grid.rows - 1,
                grid.rows + grid.columns + diagonals + column + row};
    }

    std::size_t index(int column, int row) const
    {
        return std::size_t(row) * std::size_t(grid.columns) + std::size_t(column);
    }

    // Per line and icon: the cells a stroke in that icon would put right, and the right cells
    // it would keep; per line the right cells.
    void tally(int column, int row, long sign)
    {
        const std::size_t at = index(column, row);
        const std::uint8_t cell = grid.cells[at];
        const bool isRight = painted[at] == cell;
        for (int line : linesThrough(column, row)) {
            (isRight ? kept : mended)[std::size_t(line) * icons + cell] += sign;
            right[std::size_t(line)] += isRight ? sign : 0;
        }
    }

    void paint(int line, std::uint8_t icon)
    {
        const auto paintCell = [&](int column, int row) {
            if (column < 0 || column >= grid.columns)
                return;
            tally(column, row, -1);
            painted[index(column, row)] = icon;
            tally(column, row, +1);
        };
        if (line < grid.rows) {
            for (int column = 0; column < grid.columns; ++column)
                paintCell(column, line);
            return;
        }
        line -= grid.rows;
        for (int row = 0; row < grid.rows; ++row) {
            if (line < grid.columns)
                paintCell(line, row);
            else if (line < grid.columns + diagonals)
                paintCell(line - grid.columns - (grid.rows - 1) + row, row);
            else
                paintCell(line - grid.columns - diagonals - row, row);
        }
    }

    const Grid& grid;
    const int diagonals;
    const int lines;
    const std::size_t icons;
    std::vector<std::uint8_t> painted;
    std::vector<long> mended;
    std::vector<long> kept;
    std::vector<long> right;
};

} // namespace

int strengthScore(double log10Guesses)
{
    return int(std::upper_bound(kScoreThresholds.begin(), kScoreThresholds.end(), log10Guesses) -
               kScoreThresholds.begin());
}

double log10WithinChanges(long cells, long changes, int icons)
{
    changes = std::min(changes, cells);
    if (changes <= 0 || icons <= 1)
        return 0;
    const double others = icons - 1;
    const double all = double(cells) * std::log10(double(icons));
    if (changes == cells)
        return all;
    // The terms C(cells, j) * others^j grow with j up to the commonest number of changes,
    // then shrink. Up to there the sum is taken from its last term down; beyond it, the few
    // pictures with more changes are taken from all.
    const double ratioAfterLast = double(cells - changes) * others / double(changes + 1);
    if (ratioAfterLast >= 1) {
        const double last = log10Binomial(cells, changes) + double(changes) * std::log10(others);
        const double sum = relativeSum(
            changes, 0, -1, [&](long j) { return double(j) / (double(cells - j + 1) * others); });
        return std::min(all, last + std::log10(sum));
    }
    const double firstBeyond =
        log10Binomial(cells, changes + 1) + double(changes + 1) * std::log10(others);
    const double beyond = relativeSum(
        changes + 1, cells, +1, [&](long j) { return double(cells - j) * others / double(j + 1); });
    const double share = std::pow(10.0, firstBeyond + std::log10(beyond) - all);
    return share < 1 ? all + std::log10(1 - share) : all;
}

PictureStrength estimatePictureStrength(const std::vector<std::string>& rows)
{
    Grid grid;
    grid.rows = int(rows.size());
    grid.columns = rows.empty() ? 0 : int(rows.front().size());
    if (grid.columns == 0)
        return {};
    int highest = 0;
    grid.cells.reserve(std::size_t(grid.rows) * std::size_t(grid.columns));
    for (const std::string& row : rows) {
        for (int column = 0; column < grid.columns; ++column) {
            const auto letter = column < int(row.size())
                                    ? static_cast<unsigned char>(row[std::size_t(column)])
                                    : 'a';
            const int icon = std::clamp(int(letter) - 'a', 0, IconMatrix::kMaxIconCount - 1);
            highest = std::max(highest, icon);
            grid.cells.push_back(std::uint8_t(icon));
        }
    }
    // The attacker tries the built-in six first, then one icon more at a time; a picture
    // that shows no icon beyond the sixth is found among the six, whatever the set holds.
    grid.icons = std::max(kBuiltInIcons, highest + 1);

    const double fromStart = startingPicture(grid);
    // Taking turns between the kinds of description costs kDescriptionKinds guesses for each
    // of the cheapest; the starting picture alone costs what its own enumeration does.
    const double turns = std::log10(double(kDescriptionKinds));
    double cheapest = fromStart;
    if (fromStart > turns) {
        cheapest = std::min(cheapest, mirrors(grid));
        cheapest = std::min(cheapest, Strokes(grid).log10Pictures());
        cheapest = std::min(cheapest, tiles(grid, std::min(cheapest, fromStart - turns)));
    }
    const double picture = std::min(fromStart, turns + cheapest);
    const double log10Guesses =
        picture + log10ShapeRank(grid) + std::log10(double(grid.icons - kBuiltInIcons + 1));
    return {log10Guesses, strengthScore(log10Guesses)};
}
