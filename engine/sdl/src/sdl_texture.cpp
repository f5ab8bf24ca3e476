// SDL texture handles owned by engine textures.
#include "engine/sdl/sdl_texture.h"

namespace engine::sdl {

SdlTexture::SdlTexture(std::string name, int width, int height, SDL_Texture* handle, bool placeholder)
    : Texture(std::move(name), width, height, placeholder), handle_(handle) {}

SdlTexture::~SdlTexture() {
    if (handle_) SDL_DestroyTexture(handle_);
}

SDL_Texture* SdlTexture::handle() const {
    const Texture& p = page();
    return &p == this ? handle_ : static_cast<const SdlTexture&>(p).handle_;
}

void SdlTexture::replaceHandle(SDL_Texture* handle) {
    if (handle_) SDL_DestroyTexture(handle_);
    handle_ = handle;
}

SDL_Texture* textureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!renderer || !surface) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

}  // namespace engine::sdl
