// PNG decoding through SDL2_image's PNG decoder alone.
#include "engine/sdl/sdl_picture.h"

#include <climits>

#include <SDL2/SDL_image.h>

namespace engine::sdl {

SDL_Surface* decodeSurface(const std::string& bytes) {
    // SDL_image's PNG decoder may itself be a decoder of several formats
    // (stb_image, in the APK and the browser): only PNG bytes reach it.
    if (!pngHeaderSize(bytes)) {
        IMG_SetError("not a PNG file");
        return nullptr;
    }
    // SDL reads memory of an int's length.
    if (bytes.size() > size_t(INT_MAX)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    return s;
}

SDL_Surface* decodePicture(const std::string& bytes, PixelSize limit, std::string& why) {
    why = pictureRefusal(bytes, limit);
    if (!why.empty()) return nullptr;
    SDL_Surface* s = decodeSurface(bytes);
    if (!s) {
        why = std::string("cannot decode: ") + IMG_GetError();
        return nullptr;
    }
    why = oversizeReason(PixelSize{s->w, s->h}, limit);
    if (!why.empty()) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

}  // namespace engine::sdl
