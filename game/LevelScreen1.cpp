// Level 1.
#include "LevelScreen1.h"

#include "Screen.h"

std::unique_ptr<engine::Scene> LevelScreen1::createScene() { return doctor::makeScene<LevelScreen1>("LevelScreen1"); }
