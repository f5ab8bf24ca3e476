// The level table, made by the build from game/levels.tsv, which the
// platforms' builds read too (the demo embeds each row's script).
#include "Levels.h"

#include <iterator>

#include "level_headers.inc"

namespace {

const LevelInfo kRows[] = {
#include "level_rows.inc"
};
static_assert(std::size(kRows) == kLevelCount);

}  // namespace

const LevelTable kLevels{kRows, std::size(kRows)};

const LevelInfo* findLevel(int number) {
    if (number < 1 || size_t(number) > kLevels.size()) return nullptr;
    return &kRows[number - 1];
}

std::unique_ptr<engine::Scene> createLevelScene(int level) {
    const LevelInfo* row = findLevel(level);
    return row ? row->createScene() : nullptr;
}
