// Image decoding with SDL2_image and the checker placeholder.
#include "engine/sdl/sdl_image_loader.h"

#include <SDL2/SDL_image.h>

#include "engine/log.h"
#include "engine/sdl/sdl_texture.h"

namespace engine::sdl {

SDL_Surface* SdlImageLoader::decodeSurface(const std::string& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return nullptr;
    return IMG_Load_RW(rw, 1);
}

SDL_Surface* SdlImageLoader::checkerSurface() {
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

std::shared_ptr<Texture> SdlImageLoader::makeTexture(const std::string& name, SDL_Surface* s, bool placeholder) {
    if (useAtlas_) {
        if (auto onPage = atlas_.place(name, s, placeholder)) return onPage;
    }
    const int w = s ? s->w : 64, h = s ? s->h : 64;
    return std::make_shared<SdlTexture>(name, w, h, renderer_, textureFromSurface(renderer_->get(), s), placeholder);
}

std::shared_ptr<Texture> SdlImageLoader::load(const std::string& name) {
    const auto bytes = files_.read(name);
    if (!bytes) return nullptr;
    // A file can be read again after a device reset: its bytes are not kept.
    return decodeImage(name, *bytes);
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
    SDL_Surface* s = nullptr;
    if (tex->isPlaceholder()) {
        s = checkerSurface();
    } else if (!tex->embeddedBytes.empty()) {
        s = decodeSurface(tex->embeddedBytes);
    } else if (auto bytes = files_.read(tex->name())) {
        s = decodeSurface(*bytes);
    }
    if (!s) {
        // The file went away since it was first read: show the checker
        // rather than a black hole.
        log("cannot reload image %s", tex->name().c_str());
        s = checkerSurface();
    }
    if (SdlAtlas::isOnPage(*tex)) {
        SdlAtlas::upload(*tex, s);
    } else {
        tex->replaceHandle(textureFromSurface(renderer_->get(), s));
    }
    if (s) SDL_FreeSurface(s);
}

}  // namespace engine::sdl
