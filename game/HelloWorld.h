// The title screen: background, two characters, a drifting particle effect,
// the pulsing title and play picture. Touching play opens the level select.
// The game's background music starts here.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ScreenFrame.h"

class HelloWorld : public ScreenFrame {
public:
    static std::unique_ptr<engine::Scene> createScene();
    // The pictures it places, the largest first.
    static std::vector<std::string> pictures();
    bool init() override;

    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* characterSprite = nullptr;
    engine::Sprite* titleSprite = nullptr;
    engine::Sprite* character2Sprite = nullptr;
    engine::Sprite* playSprite = nullptr;

private:
    void touchBegan() override;
    engine::Sprite* place(const char* name, const char* image, float x, float y, int z);
};
