// The frame loop SDL's activity runs; the desktop program's, without a
// command line, scripts or trace.
#include "game_loop.h"

#include <memory>

#include <SDL2/SDL.h>

#include "asset_files.h"
#include "engine/application.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/sdl/sdl_display.h"
#include "engine/sdl/sdl_events.h"
#include "engine/sdl/sdl_services.h"

namespace doctor_android {
namespace {

// The attributes the application asked for, for the GL context SDL creates
// with the window.
void applyContextAttrs() {
    const engine::GLContextAttrs a = engine::View::glContextAttrs();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
}

}  // namespace

int runGame(const LoopOptions& o) {
    engine::Application* app = engine::Application::getInstance();
    if (!app) {
        engine::log("no application: the native entry did not run");
        return 1;
    }
    // SDL would pick the orientation from the window's shape; the game is portrait only.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
    app->initGLContextAttrs();

    int width = o.width, height = o.height;
    // Video stays initialised from here to SDL_Quit: GL attributes set now
    // would be reset by a fresh start of the video subsystem.
    if (!o.headless && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        applyContextAttrs();
        SDL_DisplayMode mode;
        if ((width <= 0 || height <= 0) && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            width = mode.w;
            height = mode.h;
        }
    }
    if (width <= 0 || height <= 0) {
        width = 768;
        height = 1024;
    }

    std::string error;
    auto display = engine::sdl::SdlDisplay::open({width, height, o.headless, "Doctor"}, &error);
    if (!display) {
        engine::log("cannot open a display: %s", error.c_str());
        SDL_Quit();
        return 3;
    }
    // The surface can be smaller than the screen (system bars): draw at its size.
    int outW = 0, outH = 0;
    if (!o.headless && SDL_GetRendererOutputSize(display->renderer(), &outW, &outH) == 0 && outW > 0 && outH > 0 &&
        (outW != width || outH != height)) {
        width = outW;
        height = outH;
        SDL_RenderSetLogicalSize(display->renderer(), width, height);
    }

    {
        engine::Director director(
            engine::sdl::makeServices(*display, std::make_unique<AssetFiles>(o.assetDirectory)));
        director.setView(engine::View::create("Tutorial", {float(width), float(height)}));
        app->applicationDidFinishLaunching();

        engine::sdl::EventPump pump(director, *display);
        const double fixed = 1.0 / 60.0;
        const Uint64 freq = SDL_GetPerformanceFrequency();
        Uint64 last = SDL_GetPerformanceCounter();
        for (int frames = 0; o.frameLimit <= 0 || frames < o.frameLimit; ++frames) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) pump.handle(e);
            if (pump.quitRequested()) break;
            if (pump.isInBackground()) {
                // The surface is gone: draw nothing until SDL reports the way back.
                if (SDL_WaitEvent(&e)) pump.handle(e);
                last = SDL_GetPerformanceCounter();
                continue;
            }
            const Uint64 now = SDL_GetPerformanceCounter();
            const double dt = o.headless ? fixed : double(now - last) / double(freq);
            last = now;
            director.frame(float(dt));
            display->present();
        }
    }
    display.reset();
    SDL_Quit();
    return 0;
}

}  // namespace doctor_android
