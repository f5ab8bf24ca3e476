// Level 1.
#pragma once

#include <memory>

#include "LevelFrame.h"

class LevelScreen1 : public LevelFrame {
public:
    LevelScreen1() : LevelFrame({1, 10}) {}
    static std::unique_ptr<engine::Scene> createScene();

protected:
    void buildContent() override {}
};
