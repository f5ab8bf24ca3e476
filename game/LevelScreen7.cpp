// Level 7, dress-up: the scene's nodes and the wardrobe's four cycles.
#include "LevelScreen7.h"

#include <cstdio>
#include <string>

#include "Screen.h"

namespace {

constexpr float kBounce = 0.2f;
constexpr float kBounceFactor = 1.1f;

}  // namespace

std::unique_ptr<engine::Scene> LevelScreen7::createScene() { return doctor::makeScene<LevelScreen7>("LevelScreen7"); }

void LevelScreen7::initFlags() {
    dressIndex = 1;
    pantsIndex = 1;
    glassesIndex = 1;
    toyIndex = 1;
}

// --- the wardrobe ---

struct LevelScreen7::Category {
    engine::Sprite* LevelScreen7::*button;
    engine::Sprite* LevelScreen7::*item;
    int LevelScreen7::*index;
    const char* images;  // the image of item n, from n in two digits
    int count;
    void (LevelScreen7::*sparkle)();
};

using L7 = LevelScreen7;

const LevelScreen7::Category LevelScreen7::kCategories[] = {
    {&L7::dressButtonSprite, &L7::dressSprite, &L7::dressIndex, "L7_cloths_%02d.png", 20, &L7::ParticleDress},
    {&L7::pantsButtonSprite, &L7::pantsSprite, &L7::pantsIndex, "L7_pants_%02d.png", 20, &L7::ParticlePant},
    {&L7::gogglesButtonSprite, &L7::glassesSprite, &L7::glassesIndex, "L7_glasses_%02d.png", 9, &L7::ParticleGoggle},
    {&L7::toyButtonSprite, &L7::toySprite, &L7::toyIndex, "L7_toy_%02d.png", 10, &L7::ParticleToy},
};

// --- building ---

void LevelScreen7::buildContent() {
    using L = LevelScreen7;
    // In the order of adding: nodes with the same z-order are drawn in it.
    static const SpriteRow<LevelScreen7> rows[] = {
        // The background fills the visible screen from its centre.
        {&L::backgroundSprite, "backgroundSprite", "L7_bg.png", 0, 0, mid, 0, 1, shown, nullptr},
        {&L::bodySprite, "bodySprite", "L7_body.png", 383, 570, dsg, 1, 1, shown, nullptr},
        {&L::faceSprite, "faceSprite", "face.png", 383, 570, dsg, 6, 1, shown, nullptr},
        {&L::panelSprite, "panelSprite", "pnl.png", 382.002869f, 73.719894f, dsg, 3, 1, shown, nullptr},
        {&L::dressButtonSprite, "dressButtonSprite", "dress_btn.png", 156, 160, dsg, 4, 1, shown, nullptr},
        {&L::pantsButtonSprite, "pantsButtonSprite", "pants_btn.png", 308, 160, dsg, 4, 1, shown, nullptr},
        {&L::gogglesButtonSprite, "gogglesButtonSprite", "gogals_btn.png", 474, 160, dsg, 4, 1, shown, nullptr},
        {&L::toyButtonSprite, "toyButtonSprite", "toy_btn.png", 625, 160, dsg, 4, 1, shown, nullptr},
        {&L::dressSprite, "dressSprite", "L7_cloths_01.png", 386.99469f, 541.950806f, dsg, 3, 1, shown, nullptr},
        {&L::pantsSprite, "pantsSprite", "L7_pants_01.png", 379.007782f, 513.996704f, dsg, 4, 1, shown, nullptr},
        {&L::glassesSprite, "glassesSprite", "L7_glasses_01.png", 387.993011f, 715.665466f, dsg, 7, 1, shown, nullptr},
        {&L::toySprite, "toySprite", "L7_toy_10.png", 565.701172f, 657.76062f, dsg, 10, 1, shown, nullptr},
    };
    addRows(rows);
    for (const Category& c : kCategories) keepNextAhead(c);
}

void LevelScreen7::touchBegan() {
    // The tests are independent: a touch inside two buttons would step both.
    for (const Category& c : kCategories) {
        if ((this->*c.button)->boundingBox().contains(touchLocation)) stepCategory(c);
    }
}

void LevelScreen7::stepCategory(const Category& c) {
    int& index = this->*c.index;
    ++index;
    // A new bounce does not stop the one still running: the later scale-to
    // wins each frame, and the last one ends on the design scale.
    (this->*c.button)->runAction(pressPulse(kBounce, kBounceFactor));
    if (index < 1 || index > c.count) index = 1;
    (this->*c.item)->setTexture(imageOf(c, index));
    keepNextAhead(c);
    (this->*c.sparkle)();
}

std::string LevelScreen7::imageOf(const Category& c, int index) {
    char image[32];
    std::snprintf(image, sizeof image, c.images, index);
    return image;
}

void LevelScreen7::keepNextAhead(const Category& c) {
    // The category steps in a known order: the item the next touch shows is
    // decoded while this one is on show, and the draw never waits for it.
    const int next = this->*c.index % c.count + 1;
    (this->*c.item)->keepAhead(imageOf(c, next));
}

void LevelScreen7::ParticleDress() { stepSparkle(384, 537); }
void LevelScreen7::ParticlePant() { stepSparkle(384, 440); }
void LevelScreen7::ParticleGoggle() { stepSparkle(384, 704); }
void LevelScreen7::ParticleToy() { stepSparkle(561, 643); }
