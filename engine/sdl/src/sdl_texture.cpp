// SDL texture handles owned by engine textures, and their uploads.
#include "engine/sdl/sdl_texture.h"

#include "engine/background.h"
#include "engine/log.h"

namespace engine::sdl {

// Prepares pixels in the upload format and manages the SDL textures they go to. UploadPixels::take
// consumes the surface it is given, and its result may be empty if conversion fails. An SdlTexture
// remembers the generation of the renderer its handle came from and treats the handle as gone once
// that changes. Pixels decoded in the background are parked with setPendingPixels or
// givePixelsBack, then finishPixels waits for the job and uploads them.
UploadPixels UploadPixels::take(SDL_Surface* surface) {
    UploadPixels out;
    if (!surface) return out;
    if (surface->format->format == SDL_PIXELFORMAT_ABGR8888 && !SDL_MUSTLOCK(surface)) {
        // Red and blue trade places; alpha and green stay.
        for (int y = 0; y < surface->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < surface->w; ++x) {
                const Uint32 p = row[x];
                // Done in place, without a second surface: 0xFF112233 becomes 0xFF332211.
                row[x] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
            }
        }
        out.surface_.reset(surface);
        return out;
    }
    if (surface->format->format == kUploadFormat) {
        out.surface_.reset(surface);
        return out;
    }
    // Palettes, colour keys and the rest: SDL's conversion turns keyed
    // pixels clear.
    out.surface_.reset(SDL_ConvertSurfaceFormat(surface, kUploadFormat, 0));
    // The other paths adopt the surface; here only the converted copy is kept, so the source is
    // freed even if conversion failed.
    SDL_FreeSurface(surface);
    return out;
}

UploadPixels UploadPixels::checker(int width, int height) {
    UploadPixels out;
    out.surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kUploadFormat));
    if (!out.surface_) return out;
    SDL_Surface* s = out.surface_.get();
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        // Squares of 8 pixels: (9, 3) gives 1 + 0, odd, so black; (9, 9) gives 1 + 1, even, so
        // magenta.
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

// A texture placed on a page has its pixels in the page's SDL texture, so that handle is the one
// to draw with.
SDL_Texture* SdlTexture::handle() const {
    const Texture& p = page();
    return &p == this ? liveHandle() : static_cast<const SdlTexture&>(p).liveHandle();
}

// Takes ownership of the new handle, which may be null, and stamps it with the current generation;
// without the stamp a handle from a remade renderer would read as dead.
void SdlTexture::replaceHandle(SDL_Texture* handle) {
    if (SDL_Texture* h = liveHandle()) SDL_DestroyTexture(h);
    handle_ = handle;
    generation_ = owner_ ? owner_->generation() : 0;
}

void SdlTexture::upload(const UploadPixels& pixels) {
    // The handle given up in givePixelsBack is made again only now, when there are pixels to fill
    // it.
    if (handleAtUpload_ && !liveHandle() && owner_) replaceHandle(emptyTexture(owner_->get(), width(), height()));
    SDL_Texture* h = handle();
    // Sizes must match exactly: the update below covers the whole texture and would read past the
    // end of a smaller buffer.
    if (!h || pixels.empty() || pixels.width() != width() || pixels.height() != height()) return;
    SDL_UpdateTexture(h, nullptr, pixels.pixels(), pixels.pitch());
}

void SdlTexture::setPendingPixels(std::shared_ptr<BackgroundJob> job, std::shared_ptr<DecodedImage> result) {
    pendingJob_ = std::move(job);
    pendingResult_ = std::move(result);
    setPixelsPending();
}

void SdlTexture::givePixelsBack(std::shared_ptr<BackgroundJob> job, std::shared_ptr<DecodedImage> result) {
    // Only a texture that is its own page may drop the handle; a shared page still serves others.
    if (&page() == this) {
        replaceHandle(nullptr);
        handleAtUpload_ = true;
    }
    setPendingPixels(std::move(job), std::move(result));
}

UvOnTexture SdlTexture::uvOnTexture() const {
    // A side that is no power of two makes a coordinate scaled onto the
    // handle a rounding step off (GPUs keep a coordinate to a 65536th of
    // the texture) where across the whole page it fell exactly on a
    // texel's edge, as a third of the samples of a picture drawn at 3/4 do:
    // nudged by a 16th of a texel, nearest sampling picks the same texel on
    // every GPU.
    UvOnTexture uv;
    int w = 0, h = 0;
    SDL_Texture* t = handle();
    if (!t || SDL_QueryTexture(t, nullptr, nullptr, &w, &h) != 0 || w <= 0 || h <= 0) return uv;
    constexpr float kNudge = 1.0f / 16;  // of a texel
    auto powerOfTwo = [](int side) { return (side & (side - 1)) == 0; };
    uv.scaleU = float(width()) / float(w);
    uv.scaleV = float(height()) / float(h);
    if (w != width() && !powerOfTwo(w)) uv.nudgeU = kNudge / float(w);
    if (h != height() && !powerOfTwo(h)) uv.nudgeV = kNudge / float(h);
    return uv;
}

bool SdlTexture::pixelsArrived() const { return pendingJob_ && pendingJob_->isDone(); }

void SdlTexture::finishPixels() const {
    if (!pendingJob_ || !pendingResult_) return;
    // The result may be read only after the job has ended, so this can block; pixelsArrived tells
    // beforehand whether it would.
    pendingJob_->wait();
    UploadPixels pixels = std::move(pendingResult_->pixels);
    // Clearing both makes a later call return at once.
    pendingJob_.reset();
    pendingResult_.reset();
    if (pixels.empty()) {
        // The header promised an image the rest of the file did not hold.
        log("cannot decode image %s", name().c_str());
        pixels = UploadPixels::checker(width(), height());
    }
    // The pixels are what the texture always stood for: uploading them
    // changes no state a caller can see, so it is allowed on a const one.
    const_cast<SdlTexture*>(this)->upload(pixels);
}

// The surface is only read and remains the caller's to free.
SDL_Texture* textureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!renderer || !surface) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// The contents are undefined until an upload fills them.
SDL_Texture* emptyTexture(SDL_Renderer* renderer, int w, int h) {
    if (!renderer) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer, kUploadFormat, SDL_TEXTUREACCESS_STATIC, w, h);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

}  // namespace engine::sdl
