// A rub: every move of a tool over its target takes the target's opacity one
// step on, and tells the level which move made it nearly done and which one
// finished it. Each level keeps its own numbers; the opacity is the rub's
// only state, so the counts hold from the start opacity (a fade that runs in
// between moves the count along with it).
//
//   // wiped away: 3 of opacity a move, nearly on the 84th move, gone on the 85th
//   constexpr Rub kCotton{255, -3, 84, 85, 0};
//   if (meets(cottonTipDot, dirt)) {
//       const Rub::Move m = kCotton.move(dirt);
//       if (m == Rub::Move::Nearly) ...;   // the sparkle
//       if (m == Rub::Move::Done) ...;     // the spot's flag
//   }
#pragma once

#include "engine/node.h"

struct Rub {
    int from;    // the target's opacity before the first move
    int step;    // of opacity a move: below 0 rubs the target away, above 0 rubs it on
    int nearly;  // the move that counts as nearly done
    int done;    // the move that finishes it; it and every later one leave `to`
    int to;      // the opacity a finished target is left at

    enum class Move { Less, Nearly, Done };
    Move move(engine::Node* target) const;
    // The moves over `target` still to make, the finishing one included
    // (at least 1): what the helping hand asks for.
    int movesLeft(const engine::Node* target) const;
};
