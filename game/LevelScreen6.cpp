// Level 6.
#include "LevelScreen6.h"

#include "Screen.h"

std::unique_ptr<engine::Scene> LevelScreen6::createScene() { return doctor::makeScene<LevelScreen6>("LevelScreen6"); }
