// The shared level frame: build order, touches, HUD and completion popup.
#include "LevelFrame.h"

#include <iterator>

#include "AdmobHelper.h"
#include "HelloWorld.h"
#include "HelpingHand.h"
#include "Levels.h"
#include "Music.h"
#include "Screen.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/touch.h"
#include "engine/particles.h"

namespace {

constexpr float kHudX = 310;
constexpr float kClosedY = 300;
constexpr float kSlide = 0.5f;
constexpr float kFade = 0.5f;
// The effects' volume while the sound is on: the game asks for 5, which the
// mixer takes as full.
constexpr float kEffectsVolumeOn = 5.0f;

}  // namespace

bool LevelFrame::init() {
    if (!Layer::init()) return false;
    initFlags();
    setUpScreen();

    buildContent();
    buildHud();
    // Back does what the HUD's home button does, with the column open or
    // not, and nothing while the HUD is switched off (the gear with it: a
    // step's popup, the completion popup).
    setBackHandler([this] {
        if (settingsButton && settingsButton->isEnabled()) HomeMethod(homeButton);
    });
    afterHud();
    // Last, over everything the level has built.
    if (const LevelInfo* row = findLevel(config_.level); row && row->hasPopup) {
        helpingHand = addChild(HelpingHand::create(*this), HelpingHand::kZOrder);
    }
    return true;
}

bool LevelFrame::handMayShow() const {
    const bool paused = !touchListeners().empty() && touchListeners().front()->isPaused();
    return !settingsOpen && !completionMenu && !isLeaving() && !paused;
}

bool LevelFrame::hasNextLevel() const { return findLevel(config_.level + 1) != nullptr; }

// --- building helpers ---

engine::ActionPtr LevelFrame::faceAnimation() const {
    return engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::fromFormat("face_expression_0%d.png", 1, 2, 0.6f, 2)));
}

engine::ActionPtr LevelFrame::shuttle(float there, float x1, float y1, float back, float x2, float y2) const {
    return engine::RepeatForever::create(engine::Sequence::create(engine::MoveTo::create(there, design(x1, y1)),
                                                                  engine::MoveTo::create(back, design(x2, y2))));
}

engine::ActionPtr LevelFrame::heartbeatAnimation() const {
    return engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::fromFormat("heart_beat_scanner_0%d.png", 1, 5, 1.0f, 2)));
}

void LevelFrame::offerTool(bool& enabled, engine::Sprite* tool) {
    enabled = true;
    tool->runAction(hintPulse());
}

bool LevelFrame::putDownRubTool(bool workDone, bool& enabled, engine::Sprite* tool) {
    if (!workDone) {
        tool->runAction(hintPulse());
        return false;
    }
    tool->stopAllActions();
    enabled = false;
    return true;
}

engine::Vec2 LevelFrame::rowPoint(Place place, float x, float y) const {
    switch (place) {
        case Place::Layer: return {x, y};
        case Place::Centre: return centre();
        case Place::Design: break;
    }
    return design(x, y);
}

void LevelFrame::pickUp(engine::Sprite* tool, engine::Sprite* shows) {
    clickedSound();
    tool->stopAllActions();
    if (shows) shows->setVisible(true);
}

void LevelFrame::sparkle(const char* plist, float x, float y) {
    auto* effect = addChild(engine::ParticleSystem::create(plist), 250);
    effect->setPosition(design(x, y));
}

void LevelFrame::stepSparkle(float x, float y) {
    playSound("Bell.mp3");
    sparkle("Clean Stars.plist", x, y);
}

// --- HUD ---

namespace {

struct HudRow {
    engine::MenuItemImage* LevelFrame::*member;
    const char* name;
    const char* image;
    int tag;
    float y;
    void (LevelFrame::*callback)(engine::Node*);
    size_t drawn;  // place in the menu's drawing order
};

// In the order they are made. The gear is drawn last, above the buttons
// lying under it; the next button is left out on the last level.
const HudRow kHud[] = {
    {&LevelFrame::settingsButton, "settingsButton", "Button_setting.png", 1001, 300, &LevelFrame::settings_Action, 4},
    {&LevelFrame::homeButton, "homeButton", "Button_home.png", 1002, 190, &LevelFrame::HomeMethod, 2},
    {&LevelFrame::musicButton, "musicButton", "Button_music_on.png", 1003, 80, &LevelFrame::IsSound, 1},
    {&LevelFrame::restartButton, "restartButton", "Button_refresh.png", 1004, -30, &LevelFrame::restartgame, 0},
    {&LevelFrame::nextButton, "nextButton", "Button_next_screen.png", 1005, -140, &LevelFrame::Next_MakeUp, 3},
};

}  // namespace

void LevelFrame::buildHud() {
    // Menu::create leaves out the empty place of a missing next button.
    std::vector<std::unique_ptr<engine::MenuItemImage>> items(std::size(kHud));
    for (const HudRow& row : kHud) {
        if (row.member == &LevelFrame::nextButton && !hasNextLevel()) continue;
        // Two pointers: the callback fits in the function object itself.
        const HudRow* r = &row;
        auto item = engine::MenuItemImage::create(row.image, row.image,
                                                  [this, r](engine::Node* sender) { (this->*r->callback)(sender); });
        item->setName(row.name);
        item->setTag(row.tag);
        item->setPosition(design(kHudX, row.y));
        item->setScale(designScaleX, designScaleY);
        this->*row.member = item.get();
        items[row.drawn] = std::move(item);
    }
    hudMenu = addChild(engine::Menu::create(std::move(items)), config_.hudZOrder);
    hudMenu->setName("hudMenu");

    slideColumn(false);
    settingsOpen = false;
    applySoundState();
}

void LevelFrame::slideColumn(bool open) {
    // The column is every button but the gear, each opening to its row's place.
    for (const HudRow& row : kHud) {
        engine::MenuItemImage* b = this->*row.member;
        if (row.member == &LevelFrame::settingsButton || !b) continue;
        const engine::Vec2 target = design(kHudX, open ? row.y : kClosedY);
        // Opening enables at once, closing disables at once; the moves are
        // never waited for, so quick presses stack them.
        if (open) {
            b->runAction(engine::MoveTo::create(kSlide, target));
            b->setEnabled(true);
        } else {
            b->setEnabled(false);
            b->runAction(engine::MoveTo::create(kSlide, target));
        }
    }
}

void LevelFrame::applySoundState() {
    auto& audio = engine::Director::getInstance()->audio();
    if (MUSIC == 1) {
        audio.resumeBackgroundMusic();
        musicButton->setNormalImage("Button_music_on.png");
        audio.setEffectsVolume(kEffectsVolumeOn);
    } else {
        musicButton->setNormalImage("Button_music_off.png");
        audio.pauseBackgroundMusic();
        audio.setEffectsVolume(0.0f);
    }
}

void LevelFrame::settings_Action(engine::Node*) {
    engine::log("tag=%d", tag());
    clickedSound();
    slideColumn(!settingsOpen);
    settingsOpen = !settingsOpen;
}

void LevelFrame::IsSound(engine::Node*) {
    clickedSound();
    MUSIC = MUSIC == 0 ? 1 : 0;
    applySoundState();
    // Sound switched on asks the host for the audio focus again.
    if (MUSIC == 1) AdmobHelper::getInstance()->requestAudioFocus();
}

void LevelFrame::HomeMethod(engine::Node*) {
    clickedSound();
    leaveFor(HelloWorld::createScene());
}

void LevelFrame::restartgame(engine::Node*) {
    clickedSound();
    leaveFor(createLevelScene(config_.level));
}

void LevelFrame::Next_MakeUp(engine::Node*) {
    clickedSound();
    leaveFor(createLevelScene(config_.level + 1));
}

void LevelFrame::leaveFor(std::unique_ptr<engine::Scene> next) {
    // A scene that could not be built leaves this level running, and able
    // to complete.
    if (next) startLeaving();
    doctor::replaceWith(std::move(next), kFade);
}

void LevelFrame::setHudEnabled(bool on) {
    for (engine::MenuItemImage* b : {settingsButton, homeButton, musicButton, restartButton, nextButton}) {
        if (b) b->setEnabled(on);
    }
}

// --- completion ---

void LevelFrame::LevelCompleted(float) {
    // A level fading out after home, restart or next is over: its popup,
    // due in the fade, would sound and tell the host over the next screen.
    if (isLeaving()) return;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size designed = designSize();
    playSound("Level_Finish.mp3");
    AdmobHelper::getInstance()->openURL("LoadingChartboost");

    const engine::Vec2 middle = centre();
    completionBackground = addSprite("completionBackground", "clock_bg.png", middle, 550);
    completionMessage = addSprite("completionMessage", "You-have-used--all-of-the-tools!.png", middle, 551);

    auto close = engine::MenuItemImage::create("close_btn.png", "close_btn.png",
                                               [this](engine::Node* s) { restartgame(s); });
    close->setName("completionCloseButton");
    close->setPosition(visible.width / designed.width * 117, visible.height / designed.height * 743);
    auto ok = engine::MenuItemImage::create("ok_btn.png", "ok_btn.png", [this](engine::Node* s) { Next_MakeUp(s); });
    ok->setName("completionOkButton");
    ok->setPosition(visible.width / designed.width * 384, visible.height / designed.height * 329);
    completionCloseButton = close.get();
    completionOkButton = ok.get();
    completionMenu = addChild(engine::Menu::create(std::move(close), std::move(ok)), 552);
    completionMenu->setName("completionMenu");
    completionMenu->setPosition(0, 0);

    setHudEnabled(false);
    pauseTouchListeners();
    // The level's tasks are over: what it no longer shows makes room for
    // the popup's pictures, and is not held through the fade to the next
    // screen. Asked once the popup is up, so a picture it shares with the
    // level (the clock's background) stays.
    engine::Director::getInstance()->giveBackHiddenPictures();
}
