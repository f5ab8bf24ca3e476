// The title screen: background, two characters, a drifting particle effect,
// the pulsing title and play picture. Touching play opens the level select.
// The game's background music starts here.
#pragma once

#include <memory>

#include "engine/layer.h"
#include "engine/sprite.h"
#include "engine/touch.h"

class HelloWorld : public engine::Layer {
public:
    static std::unique_ptr<engine::Scene> createScene();
    bool init() override;

    void clickedSound();

    engine::Vec2 touchLocation;
    float designScaleX = 0;
    float designScaleY = 0;
    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* characterSprite = nullptr;
    engine::Sprite* titleSprite = nullptr;
    engine::Sprite* character2Sprite = nullptr;
    engine::Sprite* playSprite = nullptr;

private:
    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
    void onTouchCancelled(const engine::Touch& touch);
    engine::Sprite* place(const char* name, const char* image, float x, float y, int z);
};
