// Level 4.
#pragma once

#include <memory>

#include "LevelFrame.h"

class LevelScreen4 : public LevelFrame {
public:
    LevelScreen4() : LevelFrame({4, 10}) {}
    static std::unique_ptr<engine::Scene> createScene();

protected:
    void buildContent() override {}
};
