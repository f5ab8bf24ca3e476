// Image decoding with SDL2_image, on the spot or in the background, and the
// checker placeholder.
#include "engine/sdl/sdl_image_loader.h"

#include <algorithm>
#include <utility>

#include "engine/log.h"
#include "engine/sdl/sdl_picture.h"
#include "engine/sdl/sdl_texture.h"

namespace engine::sdl {

SdlImageLoader::SdlImageLoader(SdlDisplay& display, FileSource& files, int atlasPageSize, bool decodeInBackground,
                               std::unique_ptr<EarlyPictures> early)
    : renderer_(display.rendererHandle()), files_(files), atlas_(renderer_, atlasPageSize),
      useAtlas_(atlasPageSize > 0) {
    if (!decodeInBackground) return;
    if (early) decoder_ = early->takeDecoders();
    if (!decoder_) decoder_ = makeDecoders();
    early_ = std::move(early);
}

std::shared_ptr<SdlTexture> SdlImageLoader::makeTexture(const std::string& name, int w, int h, bool placeholder,
                                                        bool handleAtUpload) {
    if (useAtlas_) {
        if (auto onPage = atlas_.reserve(name, w, h, placeholder)) return onPage;
    }
    if (handleAtUpload && renderer_->get()) {
        auto tex = std::make_shared<SdlTexture>(name, w, h, renderer_, nullptr, placeholder);
        tex->makeHandleAtUpload();
        return tex;
    }
    SDL_Texture* handle = emptyTexture(renderer_->get(), w, h);
    if (!handle && renderer_->get()) return nullptr;
    return std::make_shared<SdlTexture>(name, w, h, renderer_, handle, placeholder);
}

PixelSize SdlImageLoader::largestPicture() const {
    PixelSize limit{kMaxPictureSide, kMaxPictureSide};
    SDL_RendererInfo info;
    if (renderer_->get() && SDL_GetRendererInfo(renderer_->get(), &info) == 0) {
        // 0: the renderer names no limit.
        if (info.max_texture_width > 0) limit.width = std::min(limit.width, info.max_texture_width);
        if (info.max_texture_height > 0) limit.height = std::min(limit.height, info.max_texture_height);
    }
    return limit;
}

std::shared_ptr<Texture> SdlImageLoader::load(const std::string& name, std::string& why) {
    auto bytes = files_.read(name);
    if (!bytes) return nullptr;
    why = pictureRefusal(*bytes, largestPicture());
    if (!why.empty()) return nullptr;
    std::shared_ptr<Texture> tex = decoder_ ? decodeLater(name, *bytes) : nullptr;
    // A file can be read again after a device reset: its bytes are not kept.
    if (!tex) tex = decodeImage(name, *bytes, why);
    if (tex) static_cast<SdlTexture&>(*tex).fromFile = true;
    return tex;
}

std::shared_ptr<Texture> SdlImageLoader::decodeLater(const std::string& name, std::string& bytes) {
    const auto size = wholePngSize(bytes);
    if (!size || !renderer_->get()) return nullptr;
    // A picture of its own gets its texture when its pixels go up: one
    // held back for a while takes no memory meanwhile.
    auto tex = makeTexture(name, size->width, size->height, false, true);
    if (!tex) return nullptr;
    std::optional<EarlyPictures::Decode> decode;
    if (early_) decode = early_->take(name, bytes);
    if (!decode) {
        decode.emplace();
        decode->image = std::make_shared<DecodedImage>();
        decode->image->bytes = std::move(bytes);
        decode->job = decodeJob(decode->image, *size);
        // It goes to the workers with the rest of the screen being built,
        // once the screen says which of its pictures it shows (startDecodes).
        unposted_.push_back({tex, decode->job});
    }
    tex->setPendingPixels(std::move(decode->job), std::move(decode->image));
    pending_.push_back(tex);
    postedThisFrame_ = true;
    return tex;
}

void SdlImageLoader::post(std::vector<Decode>& decodes) {
    for (const Decode& d : decodes) {
        if (auto job = d.job.lock()) decoder_->post(job);
    }
    decodes.clear();
}

void SdlImageLoader::startDecodes(const std::function<bool(const Texture&)>& isHidden) {
    if (isHidden) {
        auto hidden = std::stable_partition(unposted_.begin(), unposted_.end(), [&isHidden](const Decode& d) {
            auto tex = d.texture.lock();
            return !tex || !isHidden(*tex);
        });
        held_.insert(held_.end(), std::make_move_iterator(hidden), std::make_move_iterator(unposted_.end()));
        unposted_.erase(hidden, unposted_.end());
        auto large = std::stable_partition(unposted_.begin(), unposted_.end(), [](const Decode& d) {
            auto tex = d.texture.lock();
            return !tex || !SdlAtlas::isLarge(tex->width(), tex->height());
        });
        largeShown_.waiting.insert(largeShown_.waiting.end(), large, unposted_.end());
        unposted_.erase(large, unposted_.end());
        postNext(largeShown_);
    }
    post(unposted_);
}

void SdlImageLoader::releaseHeldDecodes() {
    released_.waiting.insert(released_.waiting.end(), held_.begin(), held_.end());
    held_.clear();
    postNext(released_);
}

void SdlImageLoader::giveBackPixels(const std::vector<std::shared_ptr<Texture>>& pictures) {
    if (!decoder_) return;
    std::vector<std::shared_ptr<SdlTexture>> leaving;
    for (const auto& picture : pictures) {
        auto tex = std::dynamic_pointer_cast<SdlTexture>(picture);
        if (tex && tex->fromFile && !tex->isPlaceholder()) leaving.push_back(tex);
    }
    auto byAddress = [](const auto& a, const auto& b) { return a.get() < b.get(); };
    std::sort(leaving.begin(), leaving.end(), byAddress);
    leaving.erase(std::unique(leaving.begin(), leaving.end()), leaving.end());
    // Each goes back to where a picture held over a fade is: decoded by a
    // draw that needs it, or after the fade if it is still alive then.
    auto goes = [this](const std::shared_ptr<SdlTexture>& tex) {
        auto image = std::make_shared<DecodedImage>();
        if (auto bytes = files_.read(tex->name())) image->bytes = std::move(*bytes);
        auto job = decodeJob(image, PixelSize{tex->width(), tex->height()});
        tex->givePixelsBack(job, image);
        pending_.push_back(tex);
        held_.push_back({tex, job});
    };
    std::vector<const SdlTexture*> onPages;
    for (const auto& tex : leaving) {
        if (!SdlAtlas::isOnPage(*tex)) {
            if (!tex->arePixelsPending()) goes(tex);
        } else {
            onPages.push_back(tex.get());
        }
    }
    atlas_.givePagesBack(onPages, [&](const SdlTexture& image) {
        const auto it = std::lower_bound(leaving.begin(), leaving.end(), &image,
                                         [](const auto& tex, const SdlTexture* p) { return tex.get() < p; });
        goes(*it);
    });
}

void SdlImageLoader::postNext(OneAtATime& queue) {
    // One at a time, the next once the one before has gone up: all at once
    // they would be decoded side by side, a whole popup's pictures, or a
    // screen's full-screen ones, in memory before any went up. A draw that
    // needs one whose turn has not come decodes it itself
    // (BackgroundJob::wait).
    // The job lives until its pixels are up (or its picture is gone, or
    // given back with a new job): the picture, not the job, may come round
    // again.
    if (!queue.inFlight.expired()) return;
    while (!queue.waiting.empty()) {
        const Decode d = queue.waiting.front();
        queue.waiting.pop_front();
        auto tex = d.texture.lock();
        auto job = d.job.lock();
        if (!tex || !job || !tex->arePixelsPending()) continue;
        queue.inFlight = job;
        decoder_->post(job);
        return;
    }
}

void SdlImageLoader::takeReadyPixels() {
    atlas_.endScreenBuild();
    // Asked for since a screen last came in (startDecodes): pictures that
    // arrive while it is on show, a popup's, a swapped item. They go up one
    // at a time: a popup's pictures decoded side by side would all be in
    // memory at once, on top of its new page.
    released_.waiting.insert(released_.waiting.end(), unposted_.begin(), unposted_.end());
    unposted_.clear();
    postNext(released_);
    // The frame that built a screen has had its share of work: its pictures
    // go up from the next frame on (the fade shows the old screen a while).
    // The first screen has taken what it asked for by now.
    early_.reset();
    if (std::exchange(postedThisFrame_, false) || pending_.empty()) return;
    // Uploads are spread over frames: a frame takes in pixels up to a
    // budget (at least one picture), so a new screen's pictures and pages
    // go up over the frames of its fade instead of stalling one of them.
    // What a drawn frame needs before its turn is waited for by the draw.
    // Making or growing a page is a frame's whole share: it waits for a
    // frame of its own, and nothing goes up after it.
    double spent = 0;
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                  [&spent](const std::weak_ptr<SdlTexture>& weak) {
                                      auto tex = weak.lock();
                                      if (!tex || !tex->arePixelsPending()) return true;
                                      if (!tex->pixelsArrived() || spent >= kUploadBudgetPerFrame) return false;
                                      const bool makes = tex->uploadMakesTexture();
                                      if (makes && spent > 0) return false;
                                      spent += makes ? kUploadBudgetPerFrame : tex->uploadCost();
                                      tex->awaitPixels();
                                      return true;
                                  }),
                   pending_.end());
    postNext(largeShown_);
    postNext(released_);
}

std::shared_ptr<Texture> SdlImageLoader::decode(const std::string& name, const std::string& bytes, std::string& why) {
    auto tex = decodeImage(name, bytes, why);
    if (tex) static_cast<SdlTexture&>(*tex).embeddedBytes = bytes;
    return tex;
}

std::shared_ptr<Texture> SdlImageLoader::decodeImage(const std::string& name, const std::string& bytes,
                                                     std::string& why) {
    SDL_Surface* decoded = decodePicture(bytes, largestPicture(), why);
    if (!decoded) return nullptr;
    UploadPixels pixels = UploadPixels::take(decoded);
    if (pixels.empty()) {
        why = std::string("cannot decode: ") + SDL_GetError();
        return nullptr;
    }
    auto tex = makeTexture(name, pixels.width(), pixels.height(), false);
    if (tex) tex->upload(pixels);
    return tex;
}

std::shared_ptr<Texture> SdlImageLoader::placeholder(const std::string& name) {
    constexpr int kSide = 64;
    auto tex = makeTexture(name, kSide, kSide, true);
    if (tex) {
        tex->upload(UploadPixels::checker(kSide, kSide));
        return tex;
    }
    // Not even a texture to draw with: an empty box of the same size.
    return std::make_shared<SdlTexture>(name, kSide, kSide, renderer_, nullptr, true);
}

void SdlImageLoader::reload(Texture& texture) {
    auto* tex = dynamic_cast<SdlTexture*>(&texture);
    if (!tex) return;
    // Pixels still on their way would land on the lost handle: take them
    // in now, then upload afresh like any other image.
    tex->awaitPixels();
    UploadPixels pixels;
    // A file changed since it was first read may now declare a huge picture.
    auto decodeFitting = [&](const std::string& bytes) {
        std::string why;
        pixels = UploadPixels::take(decodePicture(bytes, largestPicture(), why));
    };
    if (tex->isPlaceholder()) {
        pixels = UploadPixels::checker(tex->width(), tex->height());
    } else if (!tex->embeddedBytes.empty()) {
        decodeFitting(tex->embeddedBytes);
    } else if (auto bytes = files_.read(tex->name())) {
        decodeFitting(*bytes);
    }
    if (pixels.width() != tex->width() || pixels.height() != tex->height()) {
        // The file went away or changed since it was first read: show the
        // checker rather than a black hole.
        log("cannot reload image %s", tex->name().c_str());
        pixels = UploadPixels::checker(tex->width(), tex->height());
    }
    if (!SdlAtlas::isOnPage(*tex)) tex->replaceHandle(emptyTexture(renderer_->get(), tex->width(), tex->height()));
    tex->upload(pixels);
}

}  // namespace engine::sdl
