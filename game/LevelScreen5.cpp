// Level 5.
#include "LevelScreen5.h"

#include "Screen.h"

std::unique_ptr<engine::Scene> LevelScreen5::createScene() { return doctor::makeScene<LevelScreen5>("LevelScreen5"); }
