// The game on SDL for Android: the screen-sized display, the engine's
// services on the APK's assets, the director and its view, the application's
// handlers and the frame loop. SDL's activity calls main() on the game's
// thread; main() calls runGame() with the system's Back.
//
//   doctor_android::LoopOptions options;
//   options.systemBack = SDL_AndroidBackButton;
//   return doctor_android::runGame(options);
#pragma once

#include <functional>
#include <string>

namespace doctor_android {

struct LoopOptions {
    std::string assetDirectory;  // empty: the APK's assets
    bool headless = false;       // a software frame of width x height, for tests
    int width = 0, height = 0;   // 0: the screen's size
    int frameLimit = 0;          // stop after this many frames; 0: until SDL_QUIT
    // The system's Back, for Back on the title (SDL_AndroidBackButton in the app).
    std::function<void()> systemBack;
};

// 0 when the loop ended, 1 without an application (the native entry did not
// run), 3 when no display opens.
int runGame(const LoopOptions& options);

}  // namespace doctor_android
