// Level 4.
#include "LevelScreen4.h"

#include "Screen.h"

std::unique_ptr<engine::Scene> LevelScreen4::createScene() { return doctor::makeScene<LevelScreen4>("LevelScreen4"); }
