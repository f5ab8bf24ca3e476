// The yardstick of the game's start: a bare SDL2 program that does what the
// title's first frame needs and nothing else. It reads and decodes the PNG
// files it is given, makes a texture of each, draws each once at the size
// the game's 576 x 1024 frame shows it, presents the frame and prints
// "presented" (the benchmark times from starting the process to that line).
// Then, with the pictures still held, it prints the peak of its resident
// memory, "peak_kB N": the floor of a program that shows them.
//
//   bare_first_frame opengles2 a.png b.png ...     (or "software": a memory surface)
#define SDL_MAIN_HANDLED
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "bare_renderer.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s software|DRIVER FILE.png...\n", argv[0]);
        return 2;
    }
    SDL_SetMainReady();
    BareRenderer frame(argv[1]);
    SDL_Renderer* renderer = frame.renderer;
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
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) std::printf("peak_kB %ld\n", std::stol(line.substr(6)));
    }

    for (const Picture& p : pictures) SDL_DestroyTexture(p.texture);
    return 0;
}
