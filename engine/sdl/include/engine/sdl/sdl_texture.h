// A texture on the SDL renderer: the engine's Texture plus its SDL handle.
// The image loader and the font renderer make them; the renderer draws them.
//
//   if (auto* t = dynamic_cast<const engine::sdl::SdlTexture*>(texture)) SDL_RenderGeometry(r, t->handle(), ...);
#pragma once

#include <memory>
#include <string>

#include <SDL2/SDL.h>

#include "engine/texture.h"

namespace engine {
class BackgroundJob;
}

namespace engine::sdl {

inline constexpr Uint32 kUploadFormat = SDL_PIXELFORMAT_ARGB8888;

// An image's pixels ready to go up: kUploadFormat rows in memory of their
// own. A decoded surface is taken over and, in the usual RGBA case,
// reordered where it lies, so a picture is never held twice.
class UploadPixels {
public:
    UploadPixels() = default;
    // Takes `surface` over (it is freed here on failure); empty when it
    // cannot be converted.
    static UploadPixels take(SDL_Surface* surface);
    // The checker of a missing image, at any size.
    static UploadPixels checker(int width, int height);

    bool empty() const { return !surface_; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    const void* pixels() const { return surface_ ? surface_->pixels : nullptr; }
    int pitch() const { return surface_ ? surface_->pitch : 0; }

private:
    struct Free {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::unique_ptr<SDL_Surface, Free> surface_;
};

// What a background decode hands back: the file's bytes go in, the pixels
// come out (empty when the file would not decode at its header's size).
struct DecodedImage {
    std::string bytes;
    UploadPixels pixels;
};

// The display's current SDL renderer, shared by everything that makes or
// draws textures. A lost GPU context replaces the renderer, and SDL frees
// every texture of the old one with it: the generation tells a texture
// whether its handle still exists.
class RendererHandle {
public:
    explicit RendererHandle(SDL_Renderer* renderer) : renderer_(renderer) {}
    SDL_Renderer* get() const { return renderer_; }
    unsigned generation() const { return generation_; }
    // The old renderer must already be destroyed (null: none any more).
    void replace(SDL_Renderer* renderer) {
        renderer_ = renderer;
        ++generation_;
    }

private:
    SDL_Renderer* renderer_;
    unsigned generation_ = 0;
};

class SdlTexture : public Texture {
public:
    // Takes ownership of `handle`, made on `owner`'s current renderer (may
    // be null: an estimated empty box).
    SdlTexture(std::string name, int width, int height, std::shared_ptr<const RendererHandle> owner,
               SDL_Texture* handle, bool placeholder = false);
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    // The handle to draw with: the atlas page's when the image lies on one;
    // null once the renderer it was made on is gone.
    SDL_Texture* handle() const;
    // Onto the handle as it is now, which may cover only the texture's
    // top-left corner (an atlas page's).
    UvOnTexture uvOnTexture() const override;
    // Swaps in a new handle made on the current renderer (after a device
    // reset); the size stays.
    void replaceHandle(SDL_Texture* handle);

    // Image bytes kept for reloading an image that did not come from a file.
    std::string embeddedBytes;
    // Decoded from the file of its name, which can be read again.
    bool fromFile = false;

    // Copies the pixels to where the image lives; pixels of another size
    // are ignored.
    virtual void upload(const UploadPixels& pixels);
    // A texture of its own made without a handle gets one at its first
    // upload: a picture whose decode waits is no texture's worth of memory
    // until it goes up.
    void makeHandleAtUpload() { handleAtUpload_ = true; }
    // The pixels arrive later from `job`; the first draw waits for them.
    void setPendingPixels(std::shared_ptr<BackgroundJob> job, std::shared_ptr<DecodedImage> result);
    // Gives the pixels up: a texture of its own goes, made again by the
    // next upload, and `job` decodes them again (the next draw waits for
    // it). A picture on a page leaves its page's texture to the atlas.
    void givePixelsBack(std::shared_ptr<BackgroundJob> job, std::shared_ptr<DecodedImage> result);
    // The pending pixels are decoded: awaitPixels() would not wait.
    bool pixelsArrived() const;
    // What uploading the pixels costs, in pixels written: the image's, and a
    // page's worth more when the upload has to make the page it goes on.
    virtual double uploadCost() const { return double(width()) * double(height()); }
    // The upload makes or grows the texture it goes on (an atlas page).
    virtual bool uploadMakesTexture() const { return false; }

protected:
    void finishPixels() const override;

private:
    SDL_Texture* liveHandle() const;

    std::shared_ptr<const RendererHandle> owner_;
    unsigned generation_;
    SDL_Texture* handle_;
    bool handleAtUpload_ = false;
    mutable std::shared_ptr<BackgroundJob> pendingJob_;
    mutable std::shared_ptr<DecodedImage> pendingResult_;
};

// Makes a static texture of `surface` on `renderer`; null on failure.
SDL_Texture* textureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface);
// A blended static texture of `w` x `h` for kUploadFormat pixels on
// `renderer`; null on failure or without a renderer.
SDL_Texture* emptyTexture(SDL_Renderer* renderer, int w, int h);

}  // namespace engine::sdl
