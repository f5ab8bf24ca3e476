// The frame loop SDL's activity runs: the engine's, on the APK's assets and
// the screen's size, sleeping while the app is in the background.
#include "game_loop.h"

#include <memory>

#include <SDL2/SDL.h>

#include "Music.h"
#include "asset_files.h"
#include "engine/application.h"
#include "engine/log.h"
#include "engine/sdl/sdl_game_loop.h"

namespace doctor_android {

int runGame(const LoopOptions& o) {
    engine::Application* app = engine::Application::getInstance();
    if (!app) {
        engine::log("no application: the native entry did not run");
        return 1;
    }
    // SDL's activity calls main() again when it is started anew in the same
    // process: the game starts as it did at process start, sound on.
    MUSIC = 1;
    // SDL would pick the orientation from the window's shape; the game is portrait only.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");

    engine::sdl::LoopOptions options;
    options.width = o.width;
    options.height = o.height;
    options.headless = o.headless;
    options.sleepInBackground = true;
    // SDL hides the status and navigation bars of a full-screen window.
    options.fullscreen = true;
    options.files = std::make_unique<AssetFiles>(o.assetDirectory);
    std::string error;
    auto loop = engine::sdl::GameLoop::start(*app, std::move(options), &error);
    if (!loop) {
        engine::log("cannot open a display: %s", error.c_str());
        return 3;
    }
    loop->director().setSystemBack(o.systemBack);
    loop->run(o.frameLimit);
    return 0;
}

}  // namespace doctor_android
