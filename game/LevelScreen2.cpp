// Level 2.
#include "LevelScreen2.h"

#include "Screen.h"

std::unique_ptr<engine::Scene> LevelScreen2::createScene() { return doctor::makeScene<LevelScreen2>("LevelScreen2"); }
