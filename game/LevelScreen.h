// The level select: the patient and the doctor, lightly animated, and one
// card per level stepped through with next and previous. Touching the card
// on show opens its level; the home sprite, and Back, return to the title.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ScreenFrame.h"

class LevelScreen : public ScreenFrame {
public:
    static std::unique_ptr<engine::Scene> createScene();
    bool init() override;

    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* homeSprite = nullptr;
    engine::Sprite* bodySprite = nullptr;
    engine::Sprite* faceSprite = nullptr;
    engine::Sprite* doctorSprite = nullptr;
    engine::Sprite* levelCard1 = nullptr;
    engine::Sprite* levelCard2 = nullptr;
    engine::Sprite* levelCard3 = nullptr;
    engine::Sprite* levelCard4 = nullptr;
    engine::Sprite* levelCard5 = nullptr;
    engine::Sprite* levelCard6 = nullptr;
    engine::Sprite* levelCard7 = nullptr;  // the cards, one a level
    engine::Sprite* nextCardButton = nullptr;
    engine::Sprite* prevCardButton = nullptr;
    int32_t cardIndex = 0;

private:
    void touchBegan() override;
    void goHome();
    engine::Sprite* place(const char* name, const char* image, float x, float y, int z);
    engine::Sprite* card(int k) const;
    void putCard(int k, float x);
    void press(engine::Sprite* sprite, float factor);
    void showNext();
    void showPrevious();

    std::vector<engine::Sprite*> cards_;  // card k at k - 1, in the level table's order
};
