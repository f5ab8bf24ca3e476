// Atlas pages: packing, uploading with a clear border, giving space back.
#include "engine/sdl/sdl_atlas.h"

#include <algorithm>

namespace engine::sdl {

namespace {

// Clear pixels around each image, so filtering on a GPU never samples a
// neighbour.
constexpr int kBorder = 2;
constexpr Uint32 kPageFormat = SDL_PIXELFORMAT_ARGB8888;

SDL_Texture* makePageHandle(SDL_Renderer* r, int size) {
    if (!r) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(r, kPageFormat, SDL_TEXTUREACCESS_STATIC, size, size);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

}  // namespace

class AtlasPage : public SdlTexture {
public:
    AtlasPage(int size, std::shared_ptr<const RendererHandle> owner, SDL_Texture* handle)
        : SdlTexture("atlas page", size, size, std::move(owner), handle), packer(size) {}
    AtlasPacker packer;
};

namespace {

// An image on a page: gives its space back when it dies.
class AtlasImage : public SdlTexture {
public:
    AtlasImage(const std::string& name, int w, int h, bool placeholder, std::shared_ptr<AtlasPage> page,
               PixelRect padded)
        : SdlTexture(name, w, h, nullptr, nullptr, placeholder), page_(page), padded_(padded) {
        setPage(page, Rect(float(padded.x + kBorder), float(padded.y + kBorder), float(w), float(h)));
    }
    ~AtlasImage() override { page_->packer.give(padded_); }
    const PixelRect& padded() const { return padded_; }

private:
    std::shared_ptr<AtlasPage> page_;
    PixelRect padded_;
};

}  // namespace

SdlAtlas::SdlAtlas(std::shared_ptr<const RendererHandle> renderer, int pageSize)
    : renderer_(std::move(renderer)), pageSize_(pageSize) {
    // A renderer made anew has the same flags, so the same limit.
    SDL_RendererInfo info{};
    if (renderer_ && renderer_->get() && SDL_GetRendererInfo(renderer_->get(), &info) == 0) {
        if (info.max_texture_width > 0) pageSize_ = std::min(pageSize_, info.max_texture_width);
        if (info.max_texture_height > 0) pageSize_ = std::min(pageSize_, info.max_texture_height);
    }
}

std::shared_ptr<AtlasPage> SdlAtlas::newPage() {
    SDL_Texture* handle = makePageHandle(renderer_->get(), pageSize_);
    if (!handle) return nullptr;
    auto page = std::make_shared<AtlasPage>(pageSize_, renderer_, handle);
    pages_.push_back(page);
    return page;
}

std::shared_ptr<SdlTexture> SdlAtlas::place(const std::string& name, SDL_Surface* surface, bool placeholder) {
    if (!renderer_ || !renderer_->get() || !surface) return nullptr;
    const int w = surface->w + 2 * kBorder, h = surface->h + 2 * kBorder;
    if (w > pageSize_ / 2 + 2 * kBorder || h > pageSize_ / 2 + 2 * kBorder) return nullptr;
    pages_.erase(std::remove_if(pages_.begin(), pages_.end(), [](const auto& p) { return p.expired(); }),
                 pages_.end());
    // The oldest page with room first: screens come and go, shared images
    // stay, and the newest pages empty soonest.
    std::shared_ptr<AtlasPage> page;
    std::optional<PixelRect> spot;
    for (const auto& weak : pages_) {
        auto p = weak.lock();
        if (p && (spot = p->packer.take(w, h))) {
            page = std::move(p);
            break;
        }
    }
    if (!page) {
        page = newPage();
        if (!page || !(spot = page->packer.take(w, h))) return nullptr;
    }
    auto image = std::make_shared<AtlasImage>(name, surface->w, surface->h, placeholder, page, *spot);
    upload(*image, surface);
    return image;
}

void SdlAtlas::upload(SdlTexture& image, SDL_Surface* surface) {
    auto* onPage = dynamic_cast<AtlasImage*>(&image);
    if (!onPage || !surface || !image.handle()) return;
    const PixelRect& r = onPage->padded();
    SDL_Surface* padded = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, kPageFormat);
    if (!padded) return;
    SDL_FillRect(padded, nullptr, 0);
    SDL_Rect at{kBorder, kBorder, surface->w, surface->h};
    SDL_BlendMode old = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(surface, &old);
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(surface, nullptr, padded, &at);
    SDL_SetSurfaceBlendMode(surface, old);
    const SDL_Rect dst{r.x, r.y, r.w, r.h};
    SDL_UpdateTexture(image.handle(), &dst, padded->pixels, padded->pitch);
    SDL_FreeSurface(padded);
}

void SdlAtlas::recreatePages() {
    if (!renderer_) return;
    for (const auto& weak : pages_) {
        if (auto p = weak.lock()) p->replaceHandle(makePageHandle(renderer_->get(), pageSize_));
    }
}

int SdlAtlas::livePages() const {
    return int(std::count_if(pages_.begin(), pages_.end(), [](const auto& p) { return !p.expired(); }));
}

}  // namespace engine::sdl
