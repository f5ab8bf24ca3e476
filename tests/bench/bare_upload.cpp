// The yardstick of a screen's uploads: a bare SDL2 program that decodes the
// PNG files it is given, then makes one 2048-pixel page on a renderer and
// puts every picture on it, one SDL_UpdateTexture each, in rows. It prints
// the milliseconds from making the page to the last upload done.
//
//   bare_upload opengles2 a.png b.png ...     (or "software": a memory surface)
//
// A GPU driver draws on a hidden window, as the game's headless display does.
#define SDL_MAIN_HANDLED
#include <cstdio>
#include <cstring>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "bare_renderer.h"

namespace {

constexpr int kPage = 2048;

double millisecondsSince(Uint64 start) {
    return double(SDL_GetPerformanceCounter() - start) * 1000.0 / double(SDL_GetPerformanceFrequency());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s software|DRIVER FILE.png...\n", argv[0]);
        return 2;
    }
    SDL_SetMainReady();
    std::vector<SDL_Surface*> images;
    for (int i = 2; i < argc; ++i) {
        SDL_Surface* loaded = IMG_Load(argv[i]);
        if (!loaded) continue;
        images.push_back(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0));
        SDL_FreeSurface(loaded);
    }
    BareRenderer frame(argv[1]);
    SDL_Renderer* renderer = frame.renderer;
    if (!renderer) return 1;
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);

    const Uint64 start = SDL_GetPerformanceCounter();
    SDL_Texture* page = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPage, kPage);
    int x = 0, y = 0, rowHeight = 0;
    for (SDL_Surface* s : images) {
        if (x + s->w > kPage) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        const SDL_Rect at{x, y % kPage, s->w, s->h};
        SDL_UpdateTexture(page, &at, s->pixels, s->pitch);
        x += s->w;
        rowHeight = rowHeight > s->h ? rowHeight : s->h;
    }
    const double ms = millisecondsSince(start);
    std::printf("%.3f\n", ms);

    SDL_DestroyTexture(page);
    for (SDL_Surface* s : images) SDL_FreeSurface(s);
    return 0;
}
