// SDL texture handles owned by engine textures.
#include "engine/sdl/sdl_texture.h"

namespace engine::sdl {

SdlTexture::SdlTexture(std::string name, int width, int height, std::shared_ptr<const RendererHandle> owner,
                       SDL_Texture* handle, bool placeholder)
    : Texture(std::move(name), width, height, placeholder),
      owner_(std::move(owner)),
      generation_(owner_ ? owner_->generation() : 0),
      handle_(handle) {}

SdlTexture::~SdlTexture() {
    if (SDL_Texture* h = liveHandle()) SDL_DestroyTexture(h);
}

SDL_Texture* SdlTexture::liveHandle() const {
    // SDL_DestroyRenderer freed it with the renderer it came from.
    if (owner_ && owner_->generation() != generation_) return nullptr;
    return handle_;
}

SDL_Texture* SdlTexture::handle() const {
    const Texture& p = page();
    return &p == this ? liveHandle() : static_cast<const SdlTexture&>(p).liveHandle();
}

void SdlTexture::replaceHandle(SDL_Texture* handle) {
    if (SDL_Texture* h = liveHandle()) SDL_DestroyTexture(h);
    handle_ = handle;
    generation_ = owner_ ? owner_->generation() : 0;
}

SDL_Texture* textureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!renderer || !surface) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

}  // namespace engine::sdl
