// Image decoding with SDL2_image, on the spot or in the background, and the
// checker placeholder.
#include "engine/sdl/sdl_image_loader.h"

#include <algorithm>

#include <SDL2/SDL_image.h>

#include "engine/log.h"
#include "engine/sdl/sdl_texture.h"

namespace engine::sdl {

namespace {

SDL_Surface* decodeSurface(const std::string& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return nullptr;
    return IMG_Load_RW(rw, 1);
}

SDL_Surface* checkerSurface() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    const Uint32 magenta = SDL_MapRGBA(s->format, 255, 0, 255, 255);
    const Uint32 black = SDL_MapRGBA(s->format, 0, 0, 0, 255);
    for (int y = 0; y < 64; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < 64; ++x) row[x] = ((x / 8 + y / 8) % 2) ? black : magenta;
    }
    return s;
}

// A file cut short keeps its header: only one that still ends in the image
// end chunk goes to the background, so the common damage is caught here.
bool endsLikePng(const std::string& bytes) {
    static const char imageEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', '\xae', 'B', '`', '\x82'};
    return bytes.size() >= 12 && bytes.compare(bytes.size() - 12, 12, imageEnd, 12) == 0;
}

}  // namespace

SdlImageLoader::SdlImageLoader(SdlDisplay& display, FileSource& files, int atlasPageSize, bool decodeInBackground)
    : renderer_(display.rendererHandle()), files_(files), atlas_(renderer_, atlasPageSize),
      useAtlas_(atlasPageSize > 0) {
    if (decodeInBackground) {
        // SDL2_image sets its PNG decoder up on first use: do it here, so the
        // workers only ever find it ready.
        IMG_Init(IMG_INIT_PNG);
        // SDL keeps an error message per thread, and frees it only for
        // threads that say so as they end.
        decoder_ = std::make_unique<BackgroundJobs>(BackgroundJobs::suggestedThreads(), [] { SDL_TLSCleanup(); });
    }
}

std::shared_ptr<Texture> SdlImageLoader::makeTexture(const std::string& name, SDL_Surface* s, bool placeholder) {
    if (useAtlas_) {
        if (auto onPage = atlas_.place(name, s, placeholder)) return onPage;
    }
    const int w = s ? s->w : 64, h = s ? s->h : 64;
    return std::make_shared<SdlTexture>(name, w, h, renderer_, textureFromSurface(renderer_->get(), s), placeholder);
}

std::shared_ptr<Texture> SdlImageLoader::load(const std::string& name) {
    auto bytes = files_.read(name);
    if (!bytes) return nullptr;
    if (decoder_) {
        if (auto later = decodeLater(name, std::move(*bytes))) return later;
        // decodeLater only takes the bytes when it succeeds.
    }
    // A file can be read again after a device reset: its bytes are not kept.
    return decodeImage(name, *bytes);
}

std::shared_ptr<Texture> SdlImageLoader::decodeLater(const std::string& name, std::string bytes) {
    const auto size = pngHeaderSize(bytes);
    if (!size || !endsLikePng(bytes) || !renderer_->get()) return nullptr;
    const int w = size->width, h = size->height;
    std::shared_ptr<SdlTexture> tex;
    if (useAtlas_) tex = atlas_.reserve(name, w, h);
    if (!tex) {
        SDL_Texture* handle = SDL_CreateTexture(renderer_->get(), kUploadFormat, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!handle) return nullptr;
        SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
        tex = std::make_shared<SdlTexture>(name, w, h, renderer_, handle);
    }
    auto result = std::make_shared<DecodedImage>();
    result->bytes = std::move(bytes);
    const int border = tex->uploadBorder();
    auto job = decoder_->post([result, w, h, border] {
        SDL_Surface* s = decodeSurface(result->bytes);
        if (s && s->w == w && s->h == h) result->pixels = uploadPixelsOf(s, border);
        if (s) SDL_FreeSurface(s);
        result->bytes = std::string();
    });
    tex->setPendingPixels(std::move(job), std::move(result));
    pending_.push_back(tex);
    return tex;
}

void SdlImageLoader::takeReadyPixels() {
    if (pending_.empty()) return;
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                  [](const std::weak_ptr<SdlTexture>& weak) {
                                      auto tex = weak.lock();
                                      if (!tex || !tex->arePixelsPending()) return true;
                                      if (!tex->pixelsArrived()) return false;
                                      tex->awaitPixels();
                                      return true;
                                  }),
                   pending_.end());
}

std::shared_ptr<Texture> SdlImageLoader::decode(const std::string& name, const std::string& bytes) {
    auto tex = decodeImage(name, bytes);
    if (tex) static_cast<SdlTexture&>(*tex).embeddedBytes = bytes;
    return tex;
}

std::shared_ptr<Texture> SdlImageLoader::decodeImage(const std::string& name, const std::string& bytes) {
    SDL_Surface* s = decodeSurface(bytes);
    if (!s) {
        log("cannot decode image %s: %s", name.c_str(), IMG_GetError());
        return nullptr;
    }
    auto tex = makeTexture(name, s, false);
    SDL_FreeSurface(s);
    return tex;
}

std::shared_ptr<Texture> SdlImageLoader::placeholder(const std::string& name) {
    SDL_Surface* s = checkerSurface();
    auto tex = makeTexture(name, s, true);
    if (s) SDL_FreeSurface(s);
    return tex;
}

void SdlImageLoader::reload(Texture& texture) {
    auto* tex = dynamic_cast<SdlTexture*>(&texture);
    if (!tex) return;
    // Pixels still on their way would land on the lost handle: take them
    // in now, then upload afresh like any other image.
    tex->awaitPixels();
    SDL_Surface* s = nullptr;
    if (tex->isPlaceholder()) {
        s = checkerSurface();
    } else if (!tex->embeddedBytes.empty()) {
        s = decodeSurface(tex->embeddedBytes);
    } else if (auto bytes = files_.read(tex->name())) {
        s = decodeSurface(*bytes);
    }
    if (s && (s->w != tex->width() || s->h != tex->height())) {
        SDL_FreeSurface(s);
        s = nullptr;
    }
    if (!s) {
        // The file went away or changed since it was first read: show the
        // checker rather than a black hole.
        log("cannot reload image %s", tex->name().c_str());
        if (SdlAtlas::isOnPage(*tex)) {
            tex->upload(checkerPixels(tex->width(), tex->height(), tex->uploadBorder()));
            return;
        }
        s = checkerSurface();
    }
    if (SdlAtlas::isOnPage(*tex)) {
        tex->upload(uploadPixelsOf(s, tex->uploadBorder()));
    } else {
        tex->replaceHandle(textureFromSurface(renderer_->get(), s));
    }
    if (s) SDL_FreeSurface(s);
}

}  // namespace engine::sdl
