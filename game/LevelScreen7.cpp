// Level 7.
#include "LevelScreen7.h"

#include "Screen.h"

std::unique_ptr<engine::Scene> LevelScreen7::createScene() { return doctor::makeScene<LevelScreen7>("LevelScreen7"); }
