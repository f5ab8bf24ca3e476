// Level 7, dress-up: the healed patient in front of a background with four
// category buttons on a panel along the bottom. Each touch on a button puts
// the next dress, trousers, glasses or toy on the patient, with a bounce of
// the button, a bell and sparkles. There is no goal and no end; the player
// leaves through the settings column (home, music, restart). Each item
// sprite holds its category's next item ahead, decoded while this one shows.
//
//   auto scene = LevelScreen7::createScene();
//   // a touch on the dress button (156, 160) shows "L7_cloths_02.png"
#pragma once

#include <memory>
#include <string>

#include "LevelFrame.h"

class LevelScreen7 : public LevelFrame {
public:
    LevelScreen7() : LevelFrame({7, 10}) {}
    static std::unique_ptr<engine::Scene> createScene();

    // The bell and sparkles over each category's new item.
    void ParticleDress();
    void ParticlePant();
    void ParticleGoggle();
    void ParticleToy();

    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* bodySprite = nullptr;
    engine::Sprite* faceSprite = nullptr;
    engine::Sprite* panelSprite = nullptr;
    engine::Sprite* dressButtonSprite = nullptr;
    engine::Sprite* pantsButtonSprite = nullptr;
    engine::Sprite* gogglesButtonSprite = nullptr;
    engine::Sprite* toyButtonSprite = nullptr;
    engine::Sprite* dressSprite = nullptr;
    engine::Sprite* pantsSprite = nullptr;
    engine::Sprite* glassesSprite = nullptr;
    engine::Sprite* toySprite = nullptr;

    // The number of each category's item last chosen, 1 to its count. The toy
    // starts on image 10 with its counter at 1, so its first touch shows toy 2.
    int dressIndex = 0;
    int pantsIndex = 0;
    int glassesIndex = 0;
    int toyIndex = 0;

protected:
    void initFlags() override;
    void buildContent() override;
    void touchBegan() override;

private:
    struct Category;
    static const Category kCategories[];
    void stepCategory(const Category& c);
    static std::string imageOf(const Category& c, int index);
    // Holds the item the category's next touch shows (Sprite::keepAhead).
    void keepNextAhead(const Category& c);
};
