// Level 7.
#pragma once

#include <memory>

#include "LevelFrame.h"

class LevelScreen7 : public LevelFrame {
public:
    LevelScreen7() : LevelFrame({7, 10}) {}
    static std::unique_ptr<engine::Scene> createScene();

protected:
    void buildContent() override {}
};
