// SDL texture handles owned by engine textures, and their uploads.
#include "engine/sdl/sdl_texture.h"

#include "engine/background.h"
#include "engine/log.h"

namespace engine::sdl {

UploadPixels uploadPixelsOf(SDL_Surface* surface, int border) {
    UploadPixels out;
    if (!surface) return out;
    out.width = surface->w + 2 * border;
    out.height = surface->h + 2 * border;
    out.data.assign(size_t(out.width) * size_t(out.height), 0);
    Uint32* at = out.data.data() + size_t(border) * size_t(out.width) + size_t(border);
    // A surface over our buffer, so any source format (palettes and colour
    // keys included) converts in one blit that leaves keyed pixels clear.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(at, surface->w, surface->h, 32, out.width * 4,
                                                             kUploadFormat);
    if (!target) return {};
    SDL_BlendMode old = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(surface, &old);
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    const int failed = SDL_BlitSurface(surface, nullptr, target, nullptr);
    SDL_SetSurfaceBlendMode(surface, old);
    SDL_FreeSurface(target);
    if (failed) return {};
    return out;
}

UploadPixels checkerPixels(int width, int height, int border) {
    UploadPixels out;
    out.width = width + 2 * border;
    out.height = height + 2 * border;
    out.data.assign(size_t(out.width) * size_t(out.height), 0);
    for (int y = 0; y < height; ++y) {
        Uint32* row = out.data.data() + size_t(y + border) * size_t(out.width) + size_t(border);
        for (int x = 0; x < width; ++x) row[x] = ((x / 8 + y / 8) % 2) ? 0xFF000000u : 0xFFFF00FFu;
    }
    return out;
}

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

void SdlTexture::upload(const UploadPixels& pixels) {
    SDL_Texture* h = handle();
    if (!h || pixels.empty() || pixels.width != width() || pixels.height != height()) return;
    SDL_UpdateTexture(h, nullptr, pixels.data.data(), pixels.width * 4);
}

void SdlTexture::setPendingPixels(std::shared_ptr<BackgroundJob> job, std::shared_ptr<DecodedImage> result) {
    pendingJob_ = std::move(job);
    pendingResult_ = std::move(result);
    setPixelsPending();
}

bool SdlTexture::pixelsArrived() const { return pendingJob_ && pendingJob_->isDone(); }

void SdlTexture::finishPixels() const {
    if (!pendingJob_ || !pendingResult_) return;
    pendingJob_->wait();
    UploadPixels pixels = std::move(pendingResult_->pixels);
    pendingJob_.reset();
    pendingResult_.reset();
    if (pixels.empty()) {
        // The header promised an image the rest of the file did not hold.
        log("cannot decode image %s", name().c_str());
        pixels = checkerPixels(width(), height(), uploadBorder());
    }
    // The pixels are what the texture always stood for: uploading them
    // changes no state a caller can see, so it is allowed on a const one.
    const_cast<SdlTexture*>(this)->upload(pixels);
}

SDL_Texture* textureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!renderer || !surface) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

}  // namespace engine::sdl
