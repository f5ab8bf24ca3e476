// The game in a browser page: the one frame loop, stepped from the
// browser's animation callback. The page sizes the canvas (a portrait box
// fitted into the window) before the program starts; the frame is that box
// in CSS pixels, drawn at the screen's own density.
#include <memory>

#include <SDL2/SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include "GameApp.h"
#include "context_loss.h"
#include "engine/sdl/sdl_game_loop.h"
#include "page_bridge.h"

namespace {

GameApp app;
std::unique_ptr<engine::sdl::GameLoop> loop;

// Frames stop while the page is hidden, so the page going away and coming
// back is handled when it happens, not at the next frame: the sound pauses
// at once, and no stale copy of the change reaches the loop afterwards.
int handleVisibility(void*, SDL_Event* e) {
    if (e->type != SDL_WINDOWEVENT) return 1;
    if (e->window.event != SDL_WINDOWEVENT_HIDDEN && e->window.event != SDL_WINDOWEVENT_SHOWN) return 1;
    if (loop) loop->events().handle(*e);
    return 0;
}

void frame(void*) {
    // No frame is granted or spent while the GPU is away: the browser keeps
    // calling, and each call returns at once.
    if (web::contextLost()) return;
    if (!web::mayRunFrame()) return;
    web::DeviceResetGuard guard;
    if (loop && loop->step()) return;
    emscripten_cancel_main_loop();
    loop.reset();
}

}  // namespace

int main() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    engine::sdl::LoopOptions options;
    options.width = int(cssW + 0.5);
    options.height = int(cssH + 0.5);
    options.resourceDir = "/Resources";
    options.fixedFrames = web::pageIsDriven();
    options.beforeLaunch = [](engine::Director& director) { web::connectPage(director); };

    std::string error;
    loop = engine::sdl::GameLoop::start(app, std::move(options), &error);
    if (!loop) {
        web::reportStartFailure(error);
        return 1;
    }
    // Without WebGL, SDL falls back to drawing in software, which draws the
    // frame at the wrong scale while touches land on the full layout.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(loop->display().renderer(), &info) != 0 || !(info.flags & SDL_RENDERER_ACCELERATED)) {
        loop.reset();
        web::reportStartFailure("webgl");
        return 1;
    }
    SDL_SetEventFilter(handleVisibility, nullptr);
    web::pageReady(*loop);
    emscripten_set_main_loop_arg(frame, nullptr, 0, false);
    return 0;
}
