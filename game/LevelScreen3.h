// Level 3.
#pragma once

#include <memory>

#include "LevelFrame.h"

class LevelScreen3 : public LevelFrame {
public:
    LevelScreen3() : LevelFrame({3, 10}) {}
    static std::unique_ptr<engine::Scene> createScene();

protected:
    void buildContent() override {}
};
