// Start-up and the app lifecycle.
#include "GameApp.h"

#include "HelloWorld.h"
#include "Music.h"
#include "engine/director.h"

// Starts the game on its title screen and ties the frame loop and sound to the app's lifecycle.
// Entering the background stops the loop and pauses audio, and returning undoes both.
void GameApp::initGLContextAttrs() { engine::View::setGLContextAttrs({8, 8, 8, 8, 24, 8}); }

std::vector<std::string> GameApp::firstScreenPictures() const { return HelloWorld::pictures(); }

bool GameApp::applicationDidFinishLaunching() {
    auto* director = engine::Director::getInstance();
    // A view that is already set is kept, and only its design resolution is applied.
    if (!director->view()) director->setView(engine::View::create("Tutorial"));
    director->view()->setDesignResolution(768.0f, 1024.0f, engine::ResolutionPolicy::FixedHeight);
    director->runWithScene(HelloWorld::createScene());
    return true;
}

void GameApp::applicationDidEnterBackground() {
    auto* director = engine::Director::getInstance();
    director->stopAnimation();
    if (MUSIC == 1) {
        director->audio().pauseBackgroundMusic();
        director->audio().pauseAllEffects();
    }
}

void GameApp::applicationWillEnterForeground() {
    auto* director = engine::Director::getInstance();
    director->startAnimation();
    // With sound switched off nothing is resumed, so returning to the app does not undo the
    // player's choice.
    if (MUSIC == 1) {
        director->audio().resumeBackgroundMusic();
        director->audio().resumeAllEffects();
    }
}
