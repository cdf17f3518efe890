// The permutation puzzles' own models, apart from the scripts' code: each
// puzzle's state as the places of its pieces, its moves as the rule says
// them, and a breadth-first search that finds a shortest way to the solved
// state. The tests play the moves found by clicks and see the script solve.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace permutation {

// A shortest list of moves from `start` to a state `solved` accepts, moves
// tried in the order `moves` gives them; empty when start is solved or no
// way exists.
template <typename State>
std::vector<int> ShortestSolution(const State& start,
                                  const std::function<std::vector<std::pair<int, State>>(const State&)>& moves,
                                  const std::function<bool(const State&)>& solved) {
    std::map<State, std::pair<State, int>> came;
    std::deque<State> open{start};
    came.emplace(start, std::make_pair(start, -1));
    while (!open.empty()) {
        const State at = open.front();
        open.pop_front();
        if (solved(at)) {
            std::vector<int> path;
            for (State s = at; came.at(s).second >= 0; s = came.at(s).first) path.insert(path.begin(), came.at(s).second);
            return path;
        }
        for (const auto& [move, next] : moves(at))
            if (came.emplace(next, std::make_pair(at, move)).second) open.push_back(next);
    }
    return {};
}

// The signal board: chip k = 6 * column + row (row 0 at the bottom), 1 for
// yellow. Button b = 5 * column + row turns the chips of its 2 x 2 block:
// upper left to upper right to lower right to lower left and round.
using SBoard = std::array<int, 18>;
inline SBoard BoardFromRows(const std::array<const char*, 6>& rowsFromBottom) {
    SBoard board{};
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 6; ++row) board[6 * column + row] = rowsFromBottom[row][column] == 'Y' ? 1 : 0;
    return board;
}
inline SBoard PressBoardButton(SBoard board, int button) {
    const int column = button / 5, row = button % 5;
    const int lowerLeft = 6 * column + row, upperLeft = lowerLeft + 1;
    const int lowerRight = lowerLeft + 6, upperRight = upperLeft + 6;
    const SBoard old = board;
    board[upperRight] = old[upperLeft];
    board[lowerRight] = old[upperRight];
    board[lowerLeft] = old[lowerRight];
    board[upperLeft] = old[lowerLeft];
    return board;
}
inline std::vector<std::pair<int, SBoard>> BoardMoves(const SBoard& board) {
    std::vector<std::pair<int, SBoard>> moves;
    for (int button = 0; button < 10; ++button) moves.emplace_back(button, PressBoardButton(board, button));
    return moves;
}

// The sliding stones: the stone on each place (-1 free), places 0-5 on the
// ring, 6 the centre. A move is the stone clicked.
using SStones = std::array<int, 7>;
inline std::vector<std::pair<int, SStones>> StoneMoves(const SStones& places) {
    static const std::vector<int> kLinks[7] = {{1, 5, 6}, {0, 2, 6}, {1, 3, 6}, {2, 4, 6},
                                               {3, 5, 6}, {4, 0, 6}, {0, 1, 2, 3, 4, 5}};
    std::vector<std::pair<int, SStones>> moves;
    for (int from = 0; from < 7; ++from) {
        if (places[from] < 0) continue;
        for (int to : kLinks[from])
            if (places[to] < 0) {
                SStones next = places;
                std::swap(next[from], next[to]);
                moves.emplace_back(places[from], next);
                break;
            }
    }
    return moves;
}

// The symbol rings: the point (1..6) each symbol stands on. A move is the
// button (1..4) pressed; its ring's symbols move one slot on.
using SSymbols = std::array<int, 6>;
// A ring's turn: each symbol on one of its three points moves to the next.
inline SSymbols TurnRing(SSymbols symbols, const std::array<int, 3>& points) {
    for (int& point : symbols)
        for (int slot = 0; slot < 3; ++slot)
            if (point == points[slot]) {
                point = points[(slot + 1) % 3];
                break;
            }
    return symbols;
}
inline std::vector<std::pair<int, SSymbols>> SymbolMoves(const SSymbols& symbols) {
    struct SRing {
        int button;
        std::array<int, 3> points;
    };
    static const SRing kRings[] = {{2, {6, 5, 1}}, {1, {5, 4, 3}}, {3, {5, 3, 1}}, {4, {1, 3, 2}}};
    std::vector<std::pair<int, SSymbols>> moves;
    for (const SRing& ring : kRings) moves.emplace_back(ring.button, TurnRing(symbols, ring.points));
    return moves;
}

// The six-chip row: the chip (1..6) on each slot. A move is the chip
// clicked: its neighbours trade places, or the two ends for an end chip.
using SRow = std::array<int, 6>;
inline std::vector<std::pair<int, SRow>> RowMoves(const SRow& row) {
    std::vector<std::pair<int, SRow>> moves;
    for (int slot = 0; slot < 6; ++slot) {
        SRow next = row;
        if (slot == 0 || slot == 5)
            std::swap(next[0], next[5]);
        else
            std::swap(next[slot - 1], next[slot + 1]);
        moves.emplace_back(row[slot], next);
    }
    return moves;
}

}  // namespace permutation
