// Level 3.
#include "LevelScreen3.h"

#include "Screen.h"

std::unique_ptr<engine::Scene> LevelScreen3::createScene() { return doctor::makeScene<LevelScreen3>("LevelScreen3"); }
