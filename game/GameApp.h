// The application object: the design view, the first scene, and pausing
// the frame loop and the sound with the app's lifecycle. The sound plays
// while the app is in front, the player has it on and no other app or call
// holds the device's sound; the host is asked for it whenever it starts.
#pragma once

#include "engine/application.h"

class GameApp : public engine::Application {
public:
    ~GameApp() override = default;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationAudioFocusChanged(bool gained) override;
    void initGLContextAttrs() override;
    std::vector<std::string> firstScreenPictures() const override;

private:
    void pauseSound();
    void resumeSound();
    bool inBackground_ = false;
    bool focusLost_ = false;
};
