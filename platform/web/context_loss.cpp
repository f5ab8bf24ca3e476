// The WebGL context's loss and return, from the page into SDL's device reset.
#include "context_loss.h"

#include <SDL2/SDL.h>
#include <emscripten.h>

#include "engine/log.h"

extern "C" void doctor_keep_canvas_handlers(int keep);  // sdl_helpers.js

namespace web {
namespace {

bool lost = false;
bool restored = false;  // the device reset is in SDL's queue for the next frame

}  // namespace

bool contextLost() { return lost; }

DeviceResetGuard::DeviceResetGuard() : resetting_(restored) {
    restored = false;
    if (resetting_) doctor_keep_canvas_handlers(1);
}

DeviceResetGuard::~DeviceResetGuard() {
    if (resetting_) doctor_keep_canvas_handlers(0);
}

}  // namespace web

extern "C" {

EMSCRIPTEN_KEEPALIVE void doctor_context_lost() {
    if (web::lost) return;
    web::lost = true;
    engine::log("the browser took the GPU away: drawing stops until it comes back");
}

EMSCRIPTEN_KEEPALIVE void doctor_context_restored() {
    if (!web::lost) return;
    web::lost = false;
    web::restored = true;
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    SDL_PushEvent(&reset);
    engine::log("the GPU is back: the renderer and every picture are made again");
}

}  // extern "C"
