// Every level of the game, in playing order: the one table that the level
// select's cards, the level frame's next level and popup, the demo and the
// tests read. A new level is a row of game/levels.tsv, from which the build
// makes this table's rows (see docs/CONVENTIONS.md).
//
//   for (const LevelInfo& level : kLevels) cards.push_back(level.card);
//   auto scene = createLevelScene(3);        // null for a number not in the table
#pragma once

#include <cstddef>
#include <memory>

#include "LevelCount.h"  // kLevelCount, made by the build from game/levels.tsv
#include "engine/layer.h"

struct LevelInfo {
    int number;             // 1, 2, ... in the table's order
    const char* className;  // the scene's class, as scripts name it
    const char* card;       // the level select's card picture
    std::unique_ptr<engine::Scene> (*createScene)();
    bool hasPopup;          // ends in the completion popup
};

struct LevelTable {
    const LevelInfo* rows;
    size_t count;
    const LevelInfo* begin() const { return rows; }
    const LevelInfo* end() const { return rows + count; }
    size_t size() const { return count; }
};
extern const LevelTable kLevels;

// The row of level `number`, or null.
const LevelInfo* findLevel(int number);

// A new scene of level `level`, or nothing for a number not in the table or
// when the build fails.
std::unique_ptr<engine::Scene> createLevelScene(int level);
