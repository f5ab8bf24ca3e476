// The one way a file's bytes become pixels: the game ships PNG pictures and
// decodes PNG only, asked for by name, never picked by what the bytes look
// like (a GIF, JPEG or SVG header can claim 65535 pixels a side in a few
// dozen bytes, and a decoder sniffed from content would take gigabytes).
//
//   std::string why;
//   SDL_Surface* s = engine::sdl::decodePicture(bytes, {4096, 4096}, why);
//   if (!s) log("missing image: bg.png (%s)", why.c_str());   // "not a PNG file", "30000 x 30000 is more..."
#pragma once

#include <string>

#include <SDL2/SDL.h>

#include "engine/texture.h"

namespace engine::sdl {

// The PNG file `bytes` decoded where this is called; null when it is not a
// PNG file or will not decode (IMG_GetError says why).
SDL_Surface* decodeSurface(const std::string& bytes);

// The whole path of a picture: the header read and measured against
// `limit`, the pixels decoded, and what came out measured again (a decoder
// is not trusted to make what the header said). Null with `why` set when
// any step refuses it.
SDL_Surface* decodePicture(const std::string& bytes, PixelSize limit, std::string& why);

}  // namespace engine::sdl
