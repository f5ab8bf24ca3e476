// The title screen.
#include "HelloWorld.h"

#include "LevelScreen.h"
#include "Music.h"
#include "Screen.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/particles.h"

std::unique_ptr<engine::Scene> HelloWorld::createScene() { return doctor::makeScene<HelloWorld>("HelloWorld"); }

engine::Sprite* HelloWorld::place(const char* name, const char* image, float x, float y, int z) {
    auto* s = addChild(engine::Sprite::create(image), z);
    s->setName(name);
    s->setPosition(x * designScaleX, y * designScaleY);
    s->setScale(designScaleX, designScaleY);
    return s;
}

bool HelloWorld::init() {
    if (!Layer::init()) return false;
    auto* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    designScaleX = visible.width / 768.0f;
    designScaleY = visible.height / 1024.0f;

    auto listener = std::make_shared<engine::TouchListener>();
    listener->onBegan = [this](const engine::Touch& t) { return onTouchBegan(t); };
    listener->onMoved = [this](const engine::Touch& t) { onTouchMoved(t); };
    listener->onEnded = [this](const engine::Touch& t) { onTouchEnded(t); };
    listener->onCancelled = [this](const engine::Touch& t) { onTouchCancelled(t); };
    addTouchListener(std::move(listener));

    backgroundSprite = place("backgroundSprite", "MainScreen_bg.png", 384, 512, 0);
    backgroundSprite->setPosition(visible.width / 2, visible.height / 2);
    characterSprite = place("characterSprite", "MainScreen_char.png", 282.16684f, 358.252533f, 3);
    character2Sprite = place("character2Sprite", "MainScreen_char2.png", 562.706055f, 407.17218f, 4);
    auto* drift = addChild(engine::ParticleSystem::create("bg.plist"), 8);
    drift->setPosition(384 * designScaleX, 512 * designScaleY);
    titleSprite = place("titleSprite", "MainScreen_title.png", 352.052063f, 796.532654f, 5);
    playSprite = place("playSprite", "MainScreen_play.png", 248.222595f, 262.409943f, 10);
    titleSprite->runAction(doctor::pulse(designScaleX, designScaleY, 0.5f, 0.9f));
    playSprite->runAction(doctor::pulse(designScaleX, designScaleY, 1.0f, 0.9f));

    auto& audio = director->audio();
    if (MUSIC == 1) {
        audio.resumeAllEffects();
        audio.resumeBackgroundMusic();
        audio.playBackgroundMusic("news_intro.mp3", true);
    } else {
        audio.pauseAllEffects();
        audio.pauseBackgroundMusic();
    }
    return true;
}

void HelloWorld::clickedSound() { doctor::playClick(); }

bool HelloWorld::onTouchBegan(const engine::Touch& touch) {
    touchLocation = doctor::touchInLayer(*this, touch);
    if (playSprite->boundingBox().contains(touchLocation)) {
        clickedSound();
        const float sx = designScaleX, sy = designScaleY;
        // A squash alongside the running pulse.
        playSprite->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.1f, 0.7f * sx, sy), engine::ScaleTo::create(0.1f, sx, 0.7f * sy),
            engine::ScaleTo::create(0.1f, 0.7f * sx, sy), engine::ScaleTo::create(0.1f, sx, 0.7f * sy),
            engine::ScaleTo::create(0.1f, sx, 0.7f * sy), engine::ScaleTo::create(0.1f, sx, sy)));
        doctor::replaceWith(LevelScreen::createScene(), 1.0f);
    }
    return true;
}

void HelloWorld::onTouchMoved(const engine::Touch& touch) { touchLocation = doctor::touchInLayer(*this, touch); }

void HelloWorld::onTouchEnded(const engine::Touch& touch) {
    touchLocation = doctor::touchInLayer(*this, touch);
    doctor::logTouchEnded(touch);
}

void HelloWorld::onTouchCancelled(const engine::Touch&) { doctor::logTouchCancelled(); }
