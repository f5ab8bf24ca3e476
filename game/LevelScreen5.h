// Level 5.
#pragma once

#include <memory>

#include "LevelFrame.h"

class LevelScreen5 : public LevelFrame {
public:
    LevelScreen5() : LevelFrame({5, 10}) {}
    static std::unique_ptr<engine::Scene> createScene();

protected:
    void buildContent() override {}
};
