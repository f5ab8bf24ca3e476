// TrueType text to textures with SDL2_ttf.
#include "engine/sdl/sdl_font_renderer.h"

#include <cmath>

#include <SDL2/SDL_ttf.h>

#include "engine/log.h"
#include "engine/sdl/sdl_texture.h"

namespace engine::sdl {

SdlFontRenderer::SdlFontRenderer(SdlDisplay& display, FileSource& files)
    : renderer_(display.rendererHandle()), files_(files) {
    // The font library counts its starts: every renderer starts it and
    // quits it once, so the last one alive keeps its fonts open.
    ready_ = TTF_Init() == 0;
    if (!ready_) log("cannot start the font library: %s", TTF_GetError());
}

SdlFontRenderer::~SdlFontRenderer() {
    for (auto& [key, f] : fonts_) {
        if (f->font) TTF_CloseFont(f->font);
    }
    fonts_.clear();
    if (ready_) TTF_Quit();
}

TTF_Font* SdlFontRenderer::open(const std::string& font, int pixels) {
    const auto key = std::make_pair(font, pixels);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second->font;
    auto entry = std::make_unique<OpenFont>();
    if (auto bytes = files_.read(font)) {
        entry->bytes = std::move(*bytes);
        SDL_RWops* rw = SDL_RWFromConstMem(entry->bytes.data(), int(entry->bytes.size()));
        if (rw) entry->font = TTF_OpenFontRW(rw, 1, pixels);
    }
    if (!entry->font && reported_.insert(font).second) log("cannot load font %s", font.c_str());
    TTF_Font* f = entry->font;
    fonts_[key] = std::move(entry);
    return f;
}

std::shared_ptr<Texture> SdlFontRenderer::render(const std::string& font, float size, const std::string& text) {
    const int pixels = std::max(1, int(std::lround(size)));
    TTF_Font* f = ready_ ? open(font, pixels) : nullptr;
    if (!f) return estimate_.render(font, size, text);
    const std::string name = "label:" + text;
    if (text.empty()) return std::make_shared<SdlTexture>(name, 1, TTF_FontHeight(f), renderer_, nullptr);
    // Labels of one text share its texture while any of them lives and the
    // renderer it was made on does.
    Key key{font, pixels, text};
    if (auto it = rendered_.find(key); it != rendered_.end()) {
        if (auto tex = it->second.lock(); tex && tex->handle()) return tex;
    }
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) {
        log("cannot render text \"%s\": %s", text.c_str(), TTF_GetError());
        return estimate_.render(font, size, text);
    }
    auto tex = std::make_shared<SdlTexture>(name, s->w, s->h, renderer_, textureFromSurface(renderer_->get(), s));
    SDL_FreeSurface(s);
    // A counting-down label leaves a trail of dead entries: sweep them when
    // the map has doubled since the last sweep.
    if (rendered_.size() >= 2 * sweptSize_) {
        for (auto it = rendered_.begin(); it != rendered_.end();) it = it->second.expired() ? rendered_.erase(it) : ++it;
        sweptSize_ = std::max<size_t>(16, rendered_.size());
    }
    rendered_[std::move(key)] = tex;
    return tex;
}

}  // namespace engine::sdl
