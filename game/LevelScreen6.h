// Level 6.
#pragma once

#include <memory>

#include "LevelFrame.h"

class LevelScreen6 : public LevelFrame {
public:
    LevelScreen6() : LevelFrame({6, 10}) {}
    static std::unique_ptr<engine::Scene> createScene();

protected:
    void buildContent() override {}
};
