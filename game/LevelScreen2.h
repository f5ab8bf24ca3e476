// Level 2.
#pragma once

#include <memory>

#include "LevelFrame.h"

class LevelScreen2 : public LevelFrame {
public:
    LevelScreen2() : LevelFrame({2, 90}) {}
    static std::unique_ptr<engine::Scene> createScene();

protected:
    void buildContent() override {}
};
