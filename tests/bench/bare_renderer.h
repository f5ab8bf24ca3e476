// What the bare SDL2 yardstick programs share: a 576 x 1024 frame on the
// software renderer (a memory surface) or on a GPU driver by name (a hidden
// window, batching on, as the game's headless display does). SDL only.
//
//   BareRenderer frame(argv[1]);       // "software" or "opengles2"
//   if (!frame.renderer) return 1;
#pragma once

#include <cstring>

#include <SDL2/SDL.h>

struct BareRenderer {
    explicit BareRenderer(const char* driver) {
        const bool software = std::strcmp(driver, "software") == 0;
        if (SDL_Init(software ? 0 : SDL_INIT_VIDEO) != 0) return;
        if (software) {
            target = SDL_CreateRGBSurfaceWithFormat(0, 576, 1024, 32, SDL_PIXELFORMAT_ARGB8888);
            renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
            return;
        }
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        window = SDL_CreateWindow("bare", 0, 0, 576, 1024, SDL_WINDOW_HIDDEN);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    }
    ~BareRenderer() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (target) SDL_FreeSurface(target);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    BareRenderer(const BareRenderer&) = delete;
    BareRenderer& operator=(const BareRenderer&) = delete;

    SDL_Window* window = nullptr;
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
};
