// Fuzzes the picture path: the header check, the decode and the size check
// of what came out. Any bytes must be refused or make a picture of at most
// kMaxPictureSide a side, never crash nor ask for more memory than that
// picture takes (the run's -malloc_limit_mb).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/sdl/sdl_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string why;
    SDL_Surface* s = engine::sdl::decodePicture(bytes, {engine::kMaxPictureSide, engine::kMaxPictureSide}, why);
    if (s && (s->w > engine::kMaxPictureSide || s->h > engine::kMaxPictureSide)) std::abort();
    if (!s && why.empty()) std::abort();
    SDL_FreeSurface(s);
    return 0;
}
