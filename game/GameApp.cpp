// Start-up and the app lifecycle.
#include "GameApp.h"

#include "AdmobHelper.h"
#include "HelloWorld.h"
#include "Music.h"
#include "engine/director.h"

// Starts the game and keeps the frame loop and sound in step with the app's lifecycle. Two flags
// decide about sound: one for being in the background, one for another app holding the device's
// sound. Each callback updates its own flag and pauses or resumes only if the other allows it.
void GameApp::initGLContextAttrs() { engine::View::setGLContextAttrs({8, 8, 8, 8, 24, 8}); }

std::vector<std::string> GameApp::firstScreenPictures() const { return HelloWorld::pictures(); }

bool GameApp::applicationDidFinishLaunching() {
    auto* director = engine::Director::getInstance();
    // A view that already exists is kept, while the scene and both flags start afresh.
    if (!director->view()) director->setView(engine::View::create("Tutorial"));
    director->view()->setDesignResolution(768.0f, 1024.0f, engine::ResolutionPolicy::FixedHeight);
    director->runWithScene(HelloWorld::createScene());
    inBackground_ = false;
    focusLost_ = false;
    if (MUSIC == 1) AdmobHelper::getInstance()->requestAudioFocus();
    return true;
}

void GameApp::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    inBackground_ = true;
    // Paused already while another app holds the sound.
    if (MUSIC == 1 && !focusLost_) pauseSound();
}

void GameApp::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    inBackground_ = false;
    if (MUSIC != 1) return;
    // With the sound still taken, it goes on once the host has it back.
    if (!focusLost_) resumeSound();
    AdmobHelper::getInstance()->requestAudioFocus();
}

void GameApp::applicationAudioFocusChanged(bool gained) {
    // Repeated news is dropped, so sound is not paused or resumed twice.
    if (focusLost_ == !gained) return;
    // Stored before the background check, so that a change made there still counts on return.
    focusLost_ = !gained;
    if (MUSIC != 1 || inBackground_) return;
    if (gained) {
        resumeSound();
    } else {
        pauseSound();
    }
}

void GameApp::pauseSound() {
    auto& audio = engine::Director::getInstance()->audio();
    audio.pauseBackgroundMusic();
    audio.pauseAllEffects();
}

void GameApp::resumeSound() {
    auto& audio = engine::Director::getInstance()->audio();
    audio.resumeBackgroundMusic();
    audio.resumeAllEffects();
}
