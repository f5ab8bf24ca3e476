// The engine's services on SDL: files from a directory, images, fonts and
// the renderer on the display's SDL renderer, and the mixer (or silence).
//
//   auto display = engine::sdl::SdlDisplay::open({576, 1024, true}, &error);
//   engine::Director director(engine::sdl::makeServices(*display, "Resources"));
//
// The display must outlive the director: textures die with the director.
#pragma once

#include <string>

#include "engine/director.h"
#include "engine/sdl/sdl_display.h"

namespace engine::sdl {

struct AudioOptions {
    bool enabled = true;   // false: the silent recording backend, no device at all
    int channels = 16;
};

Services makeServices(SdlDisplay& display, const std::string& resourceDir, AudioOptions audio = {});

}  // namespace engine::sdl
