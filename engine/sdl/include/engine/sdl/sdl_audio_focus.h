// The device's sound taken by another app or a call, or given back: the
// host hears it on its own thread and queues it as an SDL event, which the
// game's thread hands to the application (EventPump).
//
//   engine::sdl::pushAudioFocusChange(false);   // any thread: the host lost the sound
//   if (e.type == engine::sdl::audioFocusEvent()) app->applicationAudioFocusChanged(e.user.code != 0);
#pragma once

#include <SDL2/SDL.h>

namespace engine::sdl {

// The event's type, registered with SDL once.
Uint32 audioFocusEvent();

// Queues the change; false when SDL's events are not up (the game not running).
bool pushAudioFocusChange(bool gained);

}  // namespace engine::sdl
