// The yardstick of the game's start: a bare SDL2 program that does what the
// title's first frame needs and nothing else. It reads and decodes the PNG
// files it is given, makes a texture of each, draws each once at the size
// the game's 576 x 1024 frame shows it, presents the frame and prints
// "presented" (the benchmark times from starting the process to that line).
//
//   bare_first_frame opengles2 a.png b.png ...     (or "software": a memory surface)
#define SDL_MAIN_HANDLED
#include <cstdio>
#include <cstring>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s software|DRIVER FILE.png...\n", argv[0]);
        return 2;
    }
    SDL_SetMainReady();
    const bool software = std::strcmp(argv[1], "software") == 0;
    if (SDL_Init(software ? 0 : SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = nullptr;
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (software) {
        target = SDL_CreateRGBSurfaceWithFormat(0, 576, 1024, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(target);
    } else {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, argv[1]);
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        window = SDL_CreateWindow("bare", 0, 0, 576, 1024, SDL_WINDOW_HIDDEN);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    }
    if (!renderer) return 1;
    // Each picture at the size the game's 576 x 1024 frame shows it.
    struct Picture {
        SDL_Texture* texture;
        SDL_Rect at;
    };
    std::vector<Picture> pictures;
    for (int i = 2; i < argc; ++i) {
        SDL_Surface* s = IMG_Load(argv[i]);
        if (!s) continue;
        pictures.push_back({SDL_CreateTextureFromSurface(renderer, s), {0, 0, s->w * 576 / 768, s->h}});
        SDL_FreeSurface(s);
    }
    SDL_RenderClear(renderer);
    for (const Picture& p : pictures) SDL_RenderCopy(renderer, p.texture, nullptr, &p.at);
    SDL_RenderPresent(renderer);
    // A memory surface has nothing to present: reading a pixel back waits
    // for the drawing as a present would.
    Uint32 pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    std::printf("presented\n");
    std::fflush(stdout);

    for (const Picture& p : pictures) SDL_DestroyTexture(p.texture);
    SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
