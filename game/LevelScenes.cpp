// Level numbers to level scenes: the one place that knows every level class.
#include "LevelFrame.h"
#include "LevelScreen1.h"
#include "LevelScreen2.h"
#include "LevelScreen3.h"
#include "LevelScreen4.h"
#include "LevelScreen5.h"
#include "LevelScreen6.h"
#include "LevelScreen7.h"

std::unique_ptr<engine::Scene> createLevelScene(int level) {
    switch (level) {
    case 1: return LevelScreen1::createScene();
    case 2: return LevelScreen2::createScene();
    case 3: return LevelScreen3::createScene();
    case 4: return LevelScreen4::createScene();
    case 5: return LevelScreen5::createScene();
    case 6: return LevelScreen6::createScene();
    case 7: return LevelScreen7::createScene();
    default: return nullptr;
    }
}
