// The application object: the design view, the first scene, and pausing
// the frame loop and the sound with the app's lifecycle.
#pragma once

#include "engine/application.h"

class GameApp : public engine::Application {
public:
    ~GameApp() override = default;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;
    std::vector<std::string> firstScreenPictures() const override;
};
