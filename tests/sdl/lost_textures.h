// What a lost GPU device leaves behind, for the device-reset tests: every
// texture's pixels gone to opaque black.
#pragma once

#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/sdl/sdl_texture.h"

namespace sdltest {

inline void blacken(const engine::Texture& t) {
    auto* handle = static_cast<const engine::sdl::SdlTexture&>(t).handle();
    if (!handle) return;
    Uint32 format = 0;
    int w = 0, h = 0;
    SDL_QueryTexture(handle, &format, nullptr, &w, &h);
    const int pitch = w * SDL_BYTESPERPIXEL(format);
    std::vector<Uint8> black(size_t(pitch) * size_t(h), 0);
    for (size_t i = 3; i < black.size(); i += 4) black[i] = 255;
    ASSERT_EQ(SDL_UpdateTexture(handle, nullptr, black.data(), pitch), 0) << SDL_GetError();
}

}  // namespace sdltest
