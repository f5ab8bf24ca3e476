// The level-select screen.
#include "LevelScreen.h"

#include <iterator>
#include <string>

#include "AdmobHelper.h"
#include "HelloWorld.h"
#include "Levels.h"
#include "Music.h"
#include "Screen.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"

namespace {

// Cards change by jumping between these design x positions, with no slide. Which side a hidden
// card waits on depends on the button that put it there, and either button brings it back to
// kShownX.
constexpr float kShownX = 397;
constexpr float kLeftX = -397;   // left by the next button
constexpr float kRightX = 1500;  // left by the previous button
constexpr float kCardY = 686;
// Opacity of an arrow with no card beyond it. This is only a look: the arrow still takes touches,
// and showNext and showPrevious put the index back themselves.
constexpr int kDimmed = 100;

}  // namespace

std::unique_ptr<engine::Scene> LevelScreen::createScene() { return doctor::makeScene<LevelScreen>("LevelScreen"); }

engine::Sprite* LevelScreen::place(const char* name, const char* image, float x, float y, int z) {
    return addSprite(name, image, design(x, y), z);
}

bool LevelScreen::init() {
    if (!Layer::init()) return false;
    AdmobHelper::getInstance()->openURL(AdmobHelper::bannerAdUnitId());
    // Counts from 1, like the level numbers, and matches the card placed at kShownX below.
    cardIndex = 1;
    // Back does what the home sprite does.
    setBackHandler([this] { goHome(); });
    setUpScreen();

    backgroundSprite = place("backgroundSprite", "LevelScreen_bg.png", 384, 512, 0);
    homeSprite = place("homeSprite", "Button_home.png", 66, 865, 5);
    bodySprite = place("bodySprite", "levelscreen_body_01.png", 264.196381f, 255.421448f, 5);
    faceSprite = place("faceSprite", "Lface_expression_01.png", 245.227509f, 389.201691f, 6);
    doctorSprite = place("doctorSprite", "levelscreen_doctor_01.png", 590.660156f, 281.378815f, 6);
    nextCardButton = place("nextCardButton", "levelscreen_next_btn.png", 670, 710, 5);
    prevCardButton = place("prevCardButton", "levelscreen_back_btn.png", 105, 710, 5);
    nextCardButton->setOpacity(255);
    prevCardButton->setOpacity(kDimmed);  // there is no card before the first

    // One card a level, the first on show, the others waiting off the left edge.
    cards_.clear();
    // card(k) looks cards up by place, so the rows of kLevels must be numbered 1, 2, 3 and so on
    // in order; otherwise touchBegan would test one level's card and open another.
    for (const LevelInfo& level : kLevels) {
        const std::string name = "levelCard" + std::to_string(level.number);
        cards_.push_back(place(name.c_str(), level.card, level.number == 1 ? kShownX : kLeftX, kCardY, 6));
    }
    static engine::Sprite* LevelScreen::*const kNamed[] = {&LevelScreen::levelCard1, &LevelScreen::levelCard2,
                                                            &LevelScreen::levelCard3, &LevelScreen::levelCard4,
                                                            &LevelScreen::levelCard5, &LevelScreen::levelCard6,
                                                            &LevelScreen::levelCard7};
    // A level added to kLevels stops the build here until its member is listed too.
    static_assert(std::size(kNamed) == kLevelCount, "each level's card has its member levelCardN in LevelScreen.h");
    for (size_t k = 0; k < std::size(kNamed) && k < cards_.size(); ++k) this->*kNamed[k] = cards_[k];

    faceSprite->runAction(engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::fromFormat("Lface_expression_0%d.png", 1, 3, 0.6f, 2))));
    doctorSprite->runAction(engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::fromFormat("levelscreen_doctor_0%d.png", 1, 3, 0.6f, 2))));
    return true;
}

// Takes a number from 1: card(1) is cards_[0]. A number outside the list gives null, which putCard
// passes over.
engine::Sprite* LevelScreen::card(int k) const {
    return (k >= 1 && size_t(k) <= cards_.size()) ? cards_[size_t(k) - 1] : nullptr;
}

void LevelScreen::putCard(int k, float x) {
    if (engine::Sprite* c = card(k)) c->setPosition(design(x, kCardY));
}

void LevelScreen::press(engine::Sprite* sprite, float factor) { sprite->runAction(pressPulse(0.2f, factor)); }

// The index moves first and is then checked. With seven cards, going from 6 gives 7: card 6 goes
// left, card 7 is shown and the arrow dims. Pressing again gives 8, which falls to the last branch
// and returns to 7, with the arrow's pulse but no click and no card moved.
void LevelScreen::showNext() {
    const int last = int(cards_.size());
    ++cardIndex;
    press(nextCardButton, 0.9f);
    engine::log("Next : %d", cardIndex);
    if (cardIndex >= 2 && cardIndex < last) {
        prevCardButton->setOpacity(255);
        nextCardButton->setOpacity(255);
        clickedSound();
        putCard(cardIndex - 1, kLeftX);
        putCard(cardIndex, kShownX);
    } else if (cardIndex == last) {
        prevCardButton->setOpacity(255);
        nextCardButton->setOpacity(kDimmed);
        clickedSound();
        putCard(last - 1, kLeftX);
        putCard(last, kShownX);
    } else {
        cardIndex = last;
    }
}

// Mirrors showNext, but the card being left goes to the right: from 3 the index becomes 2, card 2
// is shown and card 3 moves to kRightX. From 1 it becomes 0 and is set back to 1.
void LevelScreen::showPrevious() {
    const int last = int(cards_.size());
    --cardIndex;
    press(prevCardButton, 0.9f);
    engine::log("Next : %d", cardIndex);
    if (cardIndex == 1) {
        prevCardButton->setOpacity(kDimmed);
        nextCardButton->setOpacity(255);
        clickedSound();
        putCard(1, kShownX);
        putCard(2, kRightX);
    } else if (cardIndex >= 2 && cardIndex < last) {
        // The previous arrow needs no change here, as showNext already brightened it on leaving
        // card 1.
        nextCardButton->setOpacity(255);
        clickedSound();
        putCard(cardIndex, kShownX);
        putCard(cardIndex + 1, kRightX);
    } else {
        cardIndex = 1;
    }
}

void LevelScreen::goHome() {
    clickedSound();
    press(homeSprite, 1.1f);
    doctor::replaceWith(HelloWorld::createScene(), 0.5f);
}

// The tests don't exclude one another, so a point inside two sprites runs both actions. The arrows
// come before the cards, so the loop sees the cards where a page change has just put them.
void LevelScreen::touchBegan() {
    // Every test runs on the same point, in this order.
    if (touched(homeSprite)) goHome();
    if (touched(nextCardButton)) showNext();
    if (touched(prevCardButton)) showPrevious();
    for (const LevelInfo& level : kLevels) {
        engine::Sprite* c = card(level.number);
        if (!touched(c)) continue;
        clickedSound();
        press(c, 0.9f);
        doctor::replaceWith(level.createScene(), 0.5f);
    }
}
