// The title screen.
#include "HelloWorld.h"

#include "LevelScreen.h"
#include "Music.h"
#include "Screen.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/particles.h"

namespace {
// Builds the title screen and leads on to the level select. init places the pictures at design
// points, starts the pulses and sets the sound from MUSIC; touchBegan then waits for a touch on
// the play picture. The image names are shared by init and pictures(), so the list handed out for
// the first screen matches what is placed.
constexpr const char* kBackground = "MainScreen_bg.png";
constexpr const char* kCharacter = "MainScreen_char.png";
constexpr const char* kCharacter2 = "MainScreen_char2.png";
constexpr const char* kTitle = "MainScreen_title.png";
constexpr const char* kPlay = "MainScreen_play.png";
}  // namespace

std::vector<std::string> HelloWorld::pictures() { return {kBackground, kCharacter, kCharacter2, kTitle, kPlay}; }

std::unique_ptr<engine::Scene> HelloWorld::createScene() { return doctor::makeScene<HelloWorld>("HelloWorld"); }

engine::Sprite* HelloWorld::place(const char* name, const char* image, float x, float y, int z) {
    return addSprite(name, image, design(x, y), z);
}

bool HelloWorld::init() {
    if (!Layer::init()) return false;
    setUpScreen();

    backgroundSprite = place("backgroundSprite", kBackground, 384, 512, 0);
    // Replaces the design point given by place with the screen's centre.
    backgroundSprite->setPosition(centre());
    characterSprite = place("characterSprite", kCharacter, 282.16684f, 358.252533f, 3);
    character2Sprite = place("character2Sprite", kCharacter2, 562.706055f, 407.17218f, 4);
    // At z 8 the particles lie over the title at 5 but under the play picture at 10.
    auto* drift = addChild(engine::ParticleSystem::create("bg.plist"), 8);
    drift->setPosition(design(384, 512));
    titleSprite = place("titleSprite", kTitle, 352.052063f, 796.532654f, 5);
    playSprite = place("playSprite", kPlay, 248.222595f, 262.409943f, 10);
    titleSprite->runAction(pulse(0.5f, 0.9f));
    playSprite->runAction(pulse(1.0f, 0.9f));

    auto& audio = engine::Director::getInstance()->audio();
    if (MUSIC == 1) {
        // MUSIC outlives a screen, so a level may have left the sound paused; it is resumed before
        // the looping track starts.
        audio.resumeAllEffects();
        audio.resumeBackgroundMusic();
        audio.playBackgroundMusic("news_intro.mp3", true);
    } else {
        audio.pauseAllEffects();
        audio.pauseBackgroundMusic();
    }
    return true;
}

void HelloWorld::touchBegan() {
    if (touched(playSprite)) {
        clickedSound();
        // The squash must end at the design scales, not at 1, or the picture would lose its
        // stretch to the visible size. Its six steps of 0.1 s take 0.6 s, within the 1 s change of
        // scene.
        const float sx = designScaleX, sy = designScaleY;
        // A squash alongside the running pulse.
        playSprite->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.1f, 0.7f * sx, sy), engine::ScaleTo::create(0.1f, sx, 0.7f * sy),
            engine::ScaleTo::create(0.1f, 0.7f * sx, sy), engine::ScaleTo::create(0.1f, sx, 0.7f * sy),
            engine::ScaleTo::create(0.1f, sx, 0.7f * sy), engine::ScaleTo::create(0.1f, sx, sy)));
        doctor::replaceWith(LevelScreen::createScene(), 1.0f);
    }
}
