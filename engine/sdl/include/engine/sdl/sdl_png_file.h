// A surface saved as a PNG file, every step of the write checked: the image
// is encoded in memory, then written, flushed and closed, and a full disk or
// a device that takes nothing (/dev/full) fails the save, naming the file.
//
//   std::string error;
//   if (!engine::sdl::savePngFile(surface, "shot.png", &error)) fputs(error.c_str(), stderr);
//   // error: "cannot write shot.png: No space left on device"
#pragma once

#include <string>

#include <SDL2/SDL.h>

namespace engine::sdl {

[[nodiscard]] bool savePngFile(SDL_Surface* surface, const std::string& path, std::string* error);

}  // namespace engine::sdl
