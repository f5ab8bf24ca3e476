// The audio-focus event.
#include "engine/sdl/sdl_audio_focus.h"

namespace engine::sdl {

Uint32 audioFocusEvent() {
    // Thread-safe: the host's thread may push before the game's reads.
    static const Uint32 type = SDL_RegisterEvents(1);
    return type;
}

bool pushAudioFocusChange(bool gained) {
    const Uint32 type = audioFocusEvent();
    if (type == Uint32(-1) || !SDL_WasInit(SDL_INIT_EVENTS)) return false;
    SDL_Event e{};
    e.type = type;
    e.user.code = gained ? 1 : 0;
    return SDL_PushEvent(&e) == 1;
}

}  // namespace engine::sdl
