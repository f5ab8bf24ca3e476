// Atlas pages: packing, uploading with a clear border, giving space back.
#include "engine/sdl/sdl_atlas.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <SDL2/SDL_opengles2.h>

namespace engine::sdl {

namespace {

// Clear pixels around each image, so filtering on a GPU never samples a
// neighbour.
constexpr int kBorder = 2;

SDL_Texture* makePageHandle(SDL_Renderer* r, int w, int h, bool canGrow) {
    if (!r) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(r, kUploadFormat, canGrow ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC,
                                       w, h);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// SDL's GL renderers draw into a texture through one framebuffer per
// texture size, which keeps the texture last drawn into at that size
// attached, and GL frees a deleted texture only once no framebuffer holds
// it: each size a page ever grew to would keep a dead page's texture (a
// demo's worth of growths, tens of megabytes) until another page grew to
// that very size. Detached while its framebuffer is still bound, once the
// copy has run, a page's texture goes when SDL_DestroyTexture deletes it.
void detachRenderTarget(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || !SDL_GL_GetCurrentContext()) return;
    // The desktop renderer reaches framebuffers through the extension.
    const char* attach = std::strcmp(info.name, "opengles2") == 0 ? "glFramebufferTexture2D"
                         : std::strcmp(info.name, "opengl") == 0  ? "glFramebufferTexture2DEXT"
                                                                  : nullptr;
    auto attachTexture = attach ? reinterpret_cast<PFNGLFRAMEBUFFERTEXTURE2DPROC>(SDL_GL_GetProcAddress(attach))
                                : nullptr;
    if (!attachTexture) return;
    SDL_RenderFlush(r);
    attachTexture(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
}

// Copies each `moves` pair's first rectangle of `from` onto its second of
// `to`, on the GPU, pixel for pixel (clear ones too); false if the renderer
// could not. `from` draws as before afterwards.
bool copyRects(SDL_Renderer* r, SDL_Texture* from, SDL_Texture* to,
               const std::vector<std::pair<SDL_Rect, SDL_Rect>>& moves) {
    SDL_Texture* target = SDL_GetRenderTarget(r);
    if (SDL_SetRenderTarget(r, to) != 0) return false;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    SDL_GetTextureBlendMode(from, &blend);
    SDL_GetTextureScaleMode(from, &scale);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(from, SDL_ScaleModeNearest);
    SDL_SetTextureColorMod(from, 255, 255, 255);
    SDL_SetTextureAlphaMod(from, 255);
    bool copied = true;
    for (const auto& [source, destination] : moves) {
        copied = copied && SDL_RenderCopy(r, from, &source, &destination) == 0;
    }
    detachRenderTarget(r);
    SDL_SetRenderTarget(r, target);
    SDL_SetTextureBlendMode(from, blend);
    SDL_SetTextureScaleMode(from, scale);
    return copied;
}

bool copyCorner(SDL_Renderer* r, SDL_Texture* from, SDL_Texture* to, int w, int h) {
    const SDL_Rect corner{0, 0, w, h};
    return copyRects(r, from, to, {{corner, corner}});
}

}  // namespace

// A page's texture is made when its first image goes up, not when room is
// taken on it: making one clears megabytes, which would all land in the
// frame that builds a screen; this way a new screen's pages are made over
// the frames its pixels arrive in. It covers only the corner the packer has
// used (see AtlasPacker::textureSide), and grows when an image goes up
// outside it. Images
// keep their texture coordinates across the whole page; the renderer maps
// them onto the texture as it is when it draws.
class AtlasPage : public SdlTexture {
public:
    AtlasPage(int size, bool canGrow, std::shared_ptr<const RendererHandle> owner)
        : SdlTexture("atlas page", size, size, owner, nullptr),
          packer(size),
          canGrow_(canGrow),
          owner_(std::move(owner)) {}
    AtlasPacker packer;
    // The screen whose build opened the page (see SdlAtlas::beginScreen).
    int screen = 0;
    // The images on the page.
    std::vector<AtlasImage*> images;
    // Its texture was given back (see SdlAtlas::givePagesBack).
    bool givenBack = false;

    // Room for a `w` x `h` image; with `asIs`, only inside the texture the
    // page already has (none made or grown for it; none at all on a page
    // given back).
    std::optional<PixelRect> take(int w, int h, bool asIs) {
        if (!asIs) return packer.take(w, h);
        if (!handle()) return givenBack ? std::nullopt : packer.take(w, h);
        return packer.take(w, h, textureW_, textureH_);
    }
    // The texture to upload `spot` onto, made now, or grown to cover all
    // the packer has used, if the page has none yet on the current
    // renderer or it does not reach `spot`; null when none can be made.
    SDL_Texture* handleCovering(const PixelRect& spot) {
        SDL_Renderer* r = owner_->get();
        SDL_Texture* now = handle();
        if (!r || (now && covers(spot))) return now;
        const SDL_Point kept = textureSize(), size = sizeCovering(spot);
        SDL_Texture* made = makePageHandle(r, size.x, size.y, canGrow_);
        if (!made) return nullptr;
        if (now && !copyCorner(r, now, made, kept.x, kept.y)) {
            SDL_DestroyTexture(made);
            return nullptr;
        }
        replaceHandle(made);
        givenBack = false;
        textureW_ = size.x;
        textureH_ = size.y;
        return made;
    }
    // The size of the texture the page has on the current renderer; 0 x 0
    // while it has none.
    SDL_Point textureSize() const { return handle() ? SDL_Point{textureW_, textureH_} : SDL_Point{0, 0}; }
    // What making the texture for `spot` writes, in pixels (a growth copies
    // the old one too): none when it already covers it.
    double makingCost(const PixelRect& spot) const {
        if (handle() && covers(spot)) return 0;
        const SDL_Point kept = textureSize(), size = sizeCovering(spot);
        return double(size.x) * double(size.y) + double(kept.x) * double(kept.y);
    }

private:
    bool covers(const PixelRect& spot) const { return spot.x + spot.w <= textureW_ && spot.y + spot.h <= textureH_; }
    SDL_Point sizeCovering(const PixelRect& spot) const {
        if (!canGrow_) return {width(), height()};
        const PixelRect used = packer.used();
        const SDL_Point kept = textureSize();
        return {std::max(kept.x, packer.textureSide(std::max(used.w, spot.x + spot.w))),
                std::max(kept.y, packer.textureSide(std::max(used.h, spot.y + spot.h)))};
    }

    bool canGrow_;
    std::shared_ptr<const RendererHandle> owner_;
    int textureW_ = 0, textureH_ = 0;
};

// An image on a page: gives its space back when it dies.
class AtlasImage : public SdlTexture {
public:
    AtlasImage(const std::string& name, int w, int h, bool placeholder, std::shared_ptr<AtlasPage> page,
               PixelRect padded)
        : SdlTexture(name, w, h, nullptr, nullptr, placeholder), page_(page), padded_(padded) {
        setPage(page, Rect(float(padded.x + kBorder), float(padded.y + kBorder), float(w), float(h)));
        page->images.push_back(this);
    }
    ~AtlasImage() override { leavePage(); }

    // The room it takes on its page, its clear border included.
    const PixelRect& padded() const { return padded_; }
    // Lies at `padded` on `page` from now on (its pixels already there, or
    // still to go up), giving its old room back.
    void moveTo(std::shared_ptr<AtlasPage> page, PixelRect padded) {
        leavePage();
        page_ = std::move(page);
        padded_ = padded;
        setPage(page_, Rect(float(padded.x + kBorder), float(padded.y + kBorder), float(width()), float(height())));
        page_->images.push_back(this);
    }

    double uploadCost() const override { return double(padded_.w) * double(padded_.h) + page_->makingCost(padded_); }
    bool uploadMakesTexture() const override { return page_->makingCost(padded_) > 0; }

    // The border goes up with the image, clearing what an image that lay
    // there before left behind.
    void upload(const UploadPixels& pixels) override {
        SDL_Texture* h = page_->handleCovering(padded_);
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
    void leavePage() {
        page_->packer.give(padded_);
        auto& images = page_->images;
        images.erase(std::find(images.begin(), images.end(), this));
    }

    std::shared_ptr<AtlasPage> page_;
    PixelRect padded_;
};

SdlAtlas::SdlAtlas(std::shared_ptr<const RendererHandle> renderer, int pageSize)
    : renderer_(std::move(renderer)), pageSize_(pageSize) {
    // A renderer made anew has the same flags, so the same limit.
    SDL_RendererInfo info{};
    if (renderer_ && renderer_->get() && SDL_GetRendererInfo(renderer_->get(), &info) == 0) {
        if (info.max_texture_width > 0) pageSize_ = std::min(pageSize_, info.max_texture_width);
        if (info.max_texture_height > 0) pageSize_ = std::min(pageSize_, info.max_texture_height);
        // Growing copies a page through a render target; without them a
        // page is made whole.
        canGrow_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    }
}

SdlAtlas::~SdlAtlas() = default;

std::shared_ptr<AtlasPage> SdlAtlas::newPage() {
    // No emptied page is kept for the next screen: its texture would stay
    // as big as it grew for the whole life of the screen after, while making
    // a new one costs the frame its first upload lands in.
    auto page = std::make_shared<AtlasPage>(pageSize_, canGrow_, renderer_);
    page->screen = screen_;
    pages_.push_back(page);
    return page;
}

std::shared_ptr<SdlTexture> SdlAtlas::reserve(const std::string& name, int width, int height, bool placeholder) {
    if (!renderer_ || !renderer_->get() || width <= 0 || height <= 0) return nullptr;
    const int w = width + 2 * kBorder, h = height + 2 * kBorder;
    if (w > pageSize_ / 2 + 2 * kBorder || h > pageSize_ / 2 + 2 * kBorder) return nullptr;
    pages_.erase(std::remove_if(pages_.begin(), pages_.end(), [](const auto& p) { return p.expired(); }),
                 pages_.end());
    // A screen grows only pages its own build opened. While it is built its
    // images go only on its own pages (the images it shares with the
    // outgoing screen it takes copies of, see isOnAnEarlierScreensPage): an
    // image on a page of the outgoing screen would keep that page, and its
    // texture, alive for the whole life of the new one. Later images
    // (swapped in while it is on show) take room already covered, on its
    // own pages first so they draw in the same calls as their neighbours,
    // before any page grows: a growth holds the old texture and the new one
    // at once. A page whose texture is still to be made comes first of all
    // (it is made covering them, so they cost no more than their pixels, and
    // the pictures that arrived together draw together). A large later
    // picture (a popup's background) never grows a page: it opens one of
    // its own, whose texture is about its size.
    std::shared_ptr<AtlasPage> page;
    std::optional<PixelRect> spot;
    auto firstWithRoom = [&](bool ownOnly, bool asIs, bool unmadeOnly = false) {
        for (const auto& weak : pages_) {
            auto p = weak.lock();
            if (!p || (ownOnly && p->screen != screen_) || (unmadeOnly && p->handle())) continue;
            if ((spot = p->take(w, h, asIs || p->screen != screen_))) {
                page = std::move(p);
                return true;
            }
        }
        return false;
    };
    if (building_) {
        firstWithRoom(true, false);
    } else {
        const bool large = isLarge(w, h);
        firstWithRoom(true, true, true) || firstWithRoom(true, true) || firstWithRoom(false, true) ||
            (!large && firstWithRoom(true, false));
    }
    if (!page) {
        page = newPage();
        if (!page || !(spot = page->packer.take(w, h))) return nullptr;
    }
    return std::make_shared<AtlasImage>(name, width, height, placeholder, page, *spot);
}

bool SdlAtlas::isOnAnEarlierScreensPage(const Texture& t) const {
    if (!building_ || t.isPlaceholder() || !isOnPage(t)) return false;
    const auto* page = dynamic_cast<const AtlasPage*>(&t.page());
    return page && page->screen != screen_;
}

void SdlAtlas::recreatePages() {
    if (!renderer_) return;
    // The images go up again one by one, making their pages as they go.
    for (const auto& weak : pages_) {
        if (auto p = weak.lock()) p->replaceHandle(nullptr);
    }
}

void SdlAtlas::givePagesBack(const std::vector<const SdlTexture*>& leaving,
                             const std::function<void(const SdlTexture&)>& gone) {
    auto isLeaving = [&leaving](const SdlTexture* image) {
        return std::binary_search(leaving.begin(), leaving.end(), image);
    };
    auto giveBack = [&gone](AtlasPage& page) {
        for (const AtlasImage* image : page.images) {
            if (!image->arePixelsPending()) gone(*image);
        }
        page.replaceHandle(nullptr);
        page.givenBack = true;
    };
    // Pages whose images all leave go first; then those where some stay,
    // fewest staying pixels first: each move holds a new page beside the
    // old one for a moment, and the smaller ones come while the most is
    // still up. Pages made on the way are not looked at again.
    struct Staying {
        std::shared_ptr<AtlasPage> page;
        std::vector<AtlasImage*> images;
        double pixels = 0;
    };
    std::vector<Staying> mixed;
    for (const auto& weak : pages_) {
        auto page = weak.lock();
        if (!page || !page->handle() || std::none_of(page->images.begin(), page->images.end(), isLeaving)) continue;
        Staying stay{page, {}, 0};
        for (AtlasImage* image : page->images) {
            if (isLeaving(image)) continue;
            stay.images.push_back(image);
            stay.pixels += double(image->width()) * double(image->height());
        }
        if (stay.images.empty()) {
            giveBack(*page);
        } else {
            mixed.push_back(std::move(stay));
        }
    }
    std::stable_sort(mixed.begin(), mixed.end(), [](const Staying& a, const Staying& b) { return a.pixels < b.pixels; });
    for (const Staying& stay : mixed) {
        if (moveOntoAPageOfTheirOwn(*stay.page, stay.images)) giveBack(*stay.page);
    }
}

bool SdlAtlas::moveOntoAPageOfTheirOwn(AtlasPage& page, const std::vector<AtlasImage*>& staying) {
    SDL_Renderer* r = renderer_ ? renderer_->get() : nullptr;
    if (!canGrow_ || !r) return false;
    // Tallest first, then widest: the packer keeps them to the top left.
    std::vector<AtlasImage*> order = staying;
    std::stable_sort(order.begin(), order.end(), [](const AtlasImage* a, const AtlasImage* b) {
        const PixelRect &pa = a->padded(), &pb = b->padded();
        return pa.h != pb.h ? pa.h > pb.h : pa.w > pb.w;
    });
    AtlasPacker packer(pageSize_);
    std::vector<PixelRect> spots;
    for (const AtlasImage* image : order) {
        const auto spot = packer.take(image->padded().w, image->padded().h);
        if (!spot) return false;
        spots.push_back(*spot);
    }
    const PixelRect used = packer.used();
    const SDL_Point now = page.textureSize();
    const double before = double(now.x) * double(now.y);
    const double after = double(packer.textureSide(used.w)) * double(packer.textureSide(used.h));
    if (before - after < std::max(before / 4, double(pageSize_) * double(pageSize_) / 16)) return false;

    auto fresh = newPage();
    fresh->screen = page.screen;
    fresh->packer = packer;
    SDL_Texture* made = fresh->handleCovering(used);
    if (!made) return false;
    std::vector<std::pair<SDL_Rect, SDL_Rect>> moves;
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i]->arePixelsPending()) continue;
        const PixelRect &from = order[i]->padded(), &to = spots[i];
        moves.push_back({{from.x, from.y, from.w, from.h}, {to.x, to.y, to.w, to.h}});
    }
    if (!copyRects(r, page.handle(), made, moves)) return false;
    // Their room on the new page is taken already: its packer is the one
    // that planned it.
    for (size_t i = 0; i < order.size(); ++i) order[i]->moveTo(fresh, spots[i]);
    return true;
}

int SdlAtlas::livePages() const {
    return int(std::count_if(pages_.begin(), pages_.end(), [](const auto& p) { return !p.expired(); }));
}

}  // namespace engine::sdl
