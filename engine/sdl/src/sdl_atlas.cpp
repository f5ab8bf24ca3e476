// Atlas pages: packing, uploading with a clear border, giving space back.
#include "engine/sdl/sdl_atlas.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace engine::sdl {

namespace {

// Clear pixels around each image, so filtering on a GPU never samples a
// neighbour.
constexpr int kBorder = 2;

SDL_Texture* makePageHandle(SDL_Renderer* r, int size) {
    if (!r) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(r, kUploadFormat, SDL_TEXTUREACCESS_STATIC, size, size);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

}  // namespace

// A page's texture is made when its first image goes up, not when room is
// taken on it: making one clears megabytes, which would all land in the
// frame that builds a screen; this way a new screen's pages are made over
// the frames its pixels arrive in.
class AtlasPage : public SdlTexture {
public:
    AtlasPage(int size, std::shared_ptr<const RendererHandle> owner)
        : SdlTexture("atlas page", size, size, owner, nullptr), packer(size), owner_(std::move(owner)) {}
    AtlasPacker packer;

    // The texture to upload onto, made now if the page has none yet on the
    // current renderer; null when none can be made.
    SDL_Texture* handleForUpload() {
        if (!handle() && owner_->get()) replaceHandle(makePageHandle(owner_->get(), width()));
        return handle();
    }

private:
    std::shared_ptr<const RendererHandle> owner_;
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

    double uploadCost() const override {
        const double page = page_->handle() ? 0 : double(page_->width()) * double(page_->height());
        return double(padded_.w) * double(padded_.h) + page;
    }

    // The border goes up with the image, clearing what an image that lay
    // there before left behind.
    void upload(const UploadPixels& pixels) override {
        SDL_Texture* h = page_->handleForUpload();
        if (!h || pixels.empty() || pixels.width() != width() || pixels.height() != height()) return;
        const SDL_Rect inner{padded_.x + kBorder, padded_.y + kBorder, width(), height()};
        SDL_UpdateTexture(h, &inner, pixels.pixels(), pixels.pitch());
        const SDL_Rect strips[4] = {
            {padded_.x, padded_.y, padded_.w, kBorder},
            {padded_.x, padded_.y + padded_.h - kBorder, padded_.w, kBorder},
            {padded_.x, padded_.y + kBorder, kBorder, height()},
            {padded_.x + padded_.w - kBorder, padded_.y + kBorder, kBorder, height()},
        };
        // Clear pixels enough for the longest strip, kept from call to call.
        static std::vector<Uint32> clear;
        const size_t most = size_t(std::max(padded_.w, padded_.h)) * kBorder;
        if (clear.size() < most) clear.assign(most, 0);
        for (const SDL_Rect& r : strips) SDL_UpdateTexture(h, &r, clear.data(), r.w * 4);
    }

private:
    std::shared_ptr<AtlasPage> page_;
    PixelRect padded_;
};

}  // namespace

// The page the last screen emptied, kept for the next: making a page clears
// a texture of several megabytes, which would land in the next build.
struct SparePage {
    std::unique_ptr<AtlasPage> page;
};

namespace {

// Deletes a page its images have all left, unless the atlas can keep it.
struct KeepSpare {
    std::weak_ptr<SparePage> slot;
    void operator()(AtlasPage* page) const {
        auto spare = slot.lock();
        if (spare && !spare->page && page->handle()) {
            spare->page.reset(page);
        } else {
            delete page;
        }
    }
};

}  // namespace

SdlAtlas::SdlAtlas(std::shared_ptr<const RendererHandle> renderer, int pageSize)
    : renderer_(std::move(renderer)), pageSize_(pageSize), spare_(std::make_shared<SparePage>()) {
    // A renderer made anew has the same flags, so the same limit.
    SDL_RendererInfo info{};
    if (renderer_ && renderer_->get() && SDL_GetRendererInfo(renderer_->get(), &info) == 0) {
        if (info.max_texture_width > 0) pageSize_ = std::min(pageSize_, info.max_texture_width);
        if (info.max_texture_height > 0) pageSize_ = std::min(pageSize_, info.max_texture_height);
    }
}

SdlAtlas::~SdlAtlas() = default;

std::shared_ptr<AtlasPage> SdlAtlas::newPage() {
    std::unique_ptr<AtlasPage> made = std::move(spare_->page);
    if (!made || !made->handle()) made = std::make_unique<AtlasPage>(pageSize_, renderer_);
    // Its images write their own clear borders, so what a reused page still
    // shows between them is never sampled.
    std::shared_ptr<AtlasPage> page(made.release(), KeepSpare{spare_});
    pages_.push_back(page);
    return page;
}

std::shared_ptr<SdlTexture> SdlAtlas::reserve(const std::string& name, int width, int height, bool placeholder) {
    if (!renderer_ || !renderer_->get() || width <= 0 || height <= 0) return nullptr;
    const int w = width + 2 * kBorder, h = height + 2 * kBorder;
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
    return std::make_shared<AtlasImage>(name, width, height, placeholder, page, *spot);
}

void SdlAtlas::recreatePages() {
    spare_->page.reset();
    if (!renderer_) return;
    // The images go up again one by one, making their pages as they go.
    for (const auto& weak : pages_) {
        if (auto p = weak.lock()) p->replaceHandle(nullptr);
    }
}

int SdlAtlas::livePages() const {
    return int(std::count_if(pages_.begin(), pages_.end(), [](const auto& p) { return !p.expired(); }));
}

}  // namespace engine::sdl
