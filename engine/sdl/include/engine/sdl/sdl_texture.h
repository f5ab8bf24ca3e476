// A texture on the SDL renderer: the engine's Texture plus its SDL handle.
// The image loader and the font renderer make them; the renderer draws them.
//
//   if (auto* t = dynamic_cast<const engine::sdl::SdlTexture*>(texture)) SDL_RenderGeometry(r, t->handle(), ...);
#pragma once

#include <string>

#include <SDL2/SDL.h>

#include "engine/texture.h"

namespace engine::sdl {

class SdlTexture : public Texture {
public:
    // Takes ownership of `handle` (may be null: an estimated empty box).
    SdlTexture(std::string name, int width, int height, SDL_Texture* handle, bool placeholder = false);
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    // The handle to draw with: the atlas page's when the image lies on one.
    SDL_Texture* handle() const;
    // Swaps in a new handle (after a device reset); the size stays.
    void replaceHandle(SDL_Texture* handle);

    // Image bytes kept for reloading an image that did not come from a file.
    std::string embeddedBytes;

private:
    SDL_Texture* handle_;
};

// Makes a static texture of `surface` on `renderer`; null on failure.
SDL_Texture* textureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface);

}  // namespace engine::sdl
