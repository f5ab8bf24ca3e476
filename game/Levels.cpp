// The level table. The build reads the rows' numbers too: each level must
// have its tests/e2e/levelN.script, which the demo plays.
#include "Levels.h"

#include <iterator>

#include "LevelScreen1.h"
#include "LevelScreen2.h"
#include "LevelScreen3.h"
#include "LevelScreen4.h"
#include "LevelScreen5.h"
#include "LevelScreen6.h"
#include "LevelScreen7.h"

// clang-format off
namespace {

const LevelInfo kRows[] = {
    {1, "LevelScreen1", "levelscreen_L1.png", &LevelScreen1::createScene, true},
    {2, "LevelScreen2", "levelscreen_L2.png", &LevelScreen2::createScene, true},
    {3, "LevelScreen3", "levelscreen_L3.png", &LevelScreen3::createScene, true},
    {4, "LevelScreen4", "levelscreen_L4.png", &LevelScreen4::createScene, true},
    {5, "LevelScreen5", "levelscreen_L5.png", &LevelScreen5::createScene, true},
    {6, "LevelScreen6", "levelscreen_L6.png", &LevelScreen6::createScene, true},
    {7, "LevelScreen7", "levelscreen_L7.png", &LevelScreen7::createScene, false},
};
// clang-format on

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
