// The level-select screen.
#include "LevelScreen.h"

#include "AdmobHelper.h"
#include "HelloWorld.h"
#include "LevelFrame.h"
#include "Music.h"
#include "Screen.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"

namespace {

constexpr float kShownX = 397;
constexpr float kLeftX = -397;   // left by the next button
constexpr float kRightX = 1500;  // left by the previous button
constexpr float kCardY = 686;
constexpr int kDimmed = 100;

}  // namespace

std::unique_ptr<engine::Scene> LevelScreen::createScene() { return doctor::makeScene<LevelScreen>("LevelScreen"); }

engine::Sprite* LevelScreen::place(const char* name, const char* image, float x, float y, int z) {
    auto* s = addChild(engine::Sprite::create(image), z);
    s->setName(name);
    s->setPosition(x * designScaleX, y * designScaleY);
    s->setScale(designScaleX, designScaleY);
    return s;
}

bool LevelScreen::init() {
    if (!Layer::init()) return false;
    AdmobHelper::getInstance()->openURL(AdmobHelper::bannerAdUnitId());
    cardIndex = 1;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    designScaleX = visible.width / 768.0f;
    designScaleY = visible.height / 1024.0f;

    auto listener = std::make_shared<engine::TouchListener>();
    listener->onBegan = [this](const engine::Touch& t) { return onTouchBegan(t); };
    listener->onMoved = [this](const engine::Touch& t) { touchLocation = doctor::touchInLayer(*this, t); };
    listener->onEnded = [this](const engine::Touch& t) {
        touchLocation = doctor::touchInLayer(*this, t);
        doctor::logTouchEnded(t);
    };
    listener->onCancelled = [](const engine::Touch&) { doctor::logTouchCancelled(); };
    addTouchListener(std::move(listener));

    backgroundSprite = place("backgroundSprite", "LevelScreen_bg.png", 384, 512, 0);
    homeSprite = place("homeSprite", "Button_home.png", 66, 865, 5);
    bodySprite = place("bodySprite", "levelscreen_body_01.png", 264.196381f, 255.421448f, 5);
    faceSprite = place("faceSprite", "Lface_expression_01.png", 245.227509f, 389.201691f, 6);
    doctorSprite = place("doctorSprite", "levelscreen_doctor_01.png", 590.660156f, 281.378815f, 6);
    nextCardButton = place("nextCardButton", "levelscreen_next_btn.png", 670, 710, 5);
    prevCardButton = place("prevCardButton", "levelscreen_back_btn.png", 105, 710, 5);
    nextCardButton->setOpacity(255);
    prevCardButton->setOpacity(kDimmed);  // there is no card before the first

    struct CardRow {
        engine::Sprite* LevelScreen::*member;
        const char* name;
        const char* image;
    };
    static const CardRow cards[] = {
        {&LevelScreen::levelCard1, "levelCard1", "levelscreen_L1.png"},
        {&LevelScreen::levelCard2, "levelCard2", "levelscreen_L2.png"},
        {&LevelScreen::levelCard3, "levelCard3", "levelscreen_L3.png"},
        {&LevelScreen::levelCard4, "levelCard4", "levelscreen_L4.png"},
        {&LevelScreen::levelCard5, "levelCard5", "levelscreen_L5.png"},
        {&LevelScreen::levelCard6, "levelCard6", "levelscreen_L6.png"},
        {&LevelScreen::levelCard7, "levelCard7", "levelscreen_L7.png"},
    };
    // The first card on show, the others waiting off the left edge.
    for (const CardRow& c : cards) {
        this->*c.member = place(c.name, c.image, &c == cards ? kShownX : kLeftX, kCardY, 6);
    }

    faceSprite->runAction(engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::fromFormat("Lface_expression_0%d.png", 1, 3, 0.6f, 2))));
    doctorSprite->runAction(engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::fromFormat("levelscreen_doctor_0%d.png", 1, 3, 0.6f, 2))));
    return true;
}

void LevelScreen::clickedSound() { doctor::playClick(); }

engine::Sprite* LevelScreen::card(int k) const {
    engine::Sprite* const cards[] = {levelCard1, levelCard2, levelCard3, levelCard4,
                                     levelCard5, levelCard6, levelCard7};
    return (k >= 1 && k <= 7) ? cards[k - 1] : nullptr;
}

void LevelScreen::putCard(int k, float x) {
    if (engine::Sprite* c = card(k)) c->setPosition(x * designScaleX, kCardY * designScaleY);
}

void LevelScreen::pressPulse(engine::Sprite* sprite, float factor) {
    sprite->runAction(doctor::pressPulse(designScaleX, designScaleY, 0.2f, factor));
}

void LevelScreen::showNext() {
    ++cardIndex;
    pressPulse(nextCardButton, 0.9f);
    engine::log("Next : %d", cardIndex);
    if (cardIndex >= 2 && cardIndex <= 6) {
        prevCardButton->setOpacity(255);
        nextCardButton->setOpacity(255);
        clickedSound();
        putCard(cardIndex - 1, kLeftX);
        putCard(cardIndex, kShownX);
    } else if (cardIndex == 7) {
        prevCardButton->setOpacity(255);
        nextCardButton->setOpacity(kDimmed);
        clickedSound();
        putCard(6, kLeftX);
        putCard(7, kShownX);
    } else {
        cardIndex = 7;
    }
}

void LevelScreen::showPrevious() {
    --cardIndex;
    pressPulse(prevCardButton, 0.9f);
    engine::log("Next : %d", cardIndex);
    if (cardIndex == 1) {
        prevCardButton->setOpacity(kDimmed);
        nextCardButton->setOpacity(255);
        clickedSound();
        putCard(1, kShownX);
        putCard(2, kRightX);
    } else if (cardIndex >= 2 && cardIndex <= 6) {
        nextCardButton->setOpacity(255);
        clickedSound();
        putCard(cardIndex, kShownX);
        putCard(cardIndex + 1, kRightX);
    } else {
        cardIndex = 1;
    }
}

bool LevelScreen::onTouchBegan(const engine::Touch& touch) {
    touchLocation = doctor::touchInLayer(*this, touch);
    // Every test runs on the same point, in this order.
    if (homeSprite->boundingBox().contains(touchLocation)) {
        clickedSound();
        pressPulse(homeSprite, 1.1f);
        doctor::replaceWith(HelloWorld::createScene(), 0.5f);
    }
    if (nextCardButton->boundingBox().contains(touchLocation)) showNext();
    if (prevCardButton->boundingBox().contains(touchLocation)) showPrevious();
    for (int k = 1; k <= 7; ++k) {
        engine::Sprite* c = card(k);
        if (!c->boundingBox().contains(touchLocation)) continue;
        clickedSound();
        pressPulse(c, 0.9f);
        doctor::replaceWith(createLevelScene(k), 0.5f);
    }
    return true;
}
