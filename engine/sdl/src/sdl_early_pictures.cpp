// The first screen's pictures, decoded while the display opens.
#include "engine/sdl/sdl_early_pictures.h"

#include "engine/sdl/sdl_picture.h"

#include <SDL2/SDL_image.h>

namespace engine::sdl {

std::unique_ptr<BackgroundJobs> makeDecoders() {
    IMG_Init(IMG_INIT_PNG);
    // SDL keeps an error message per thread, and frees it only for threads
    // that say so as they end.
    return std::make_unique<BackgroundJobs>(BackgroundJobs::suggestedThreads(), [] { SDL_TLSCleanup(); });
}

std::shared_ptr<BackgroundJob> decodeJob(std::shared_ptr<DecodedImage> image, PixelSize size) {
    // The job keeps its thread's priority: it may run on the frame's own
    // thread (a draw that waits for a picture no worker has taken decodes
    // it), which must not be left at the lowest; and the pictures are due
    // by the middle of the fade, which a worker at the lowest misses on a
    // busy device, the frame that shows them then waiting for it.
    return std::make_shared<BackgroundJob>([image, size] {
        SDL_Surface* s = decodeSurface(image->bytes);
        image->bytes = std::string();
        if (s && (s->w != size.width || s->h != size.height)) {
            SDL_FreeSurface(s);
            s = nullptr;
        }
        image->pixels = UploadPixels::take(s);
    });
}

std::optional<PixelSize> wholePngSize(const std::string& bytes) {
    static const char imageEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', '\xae', 'B', '`', '\x82'};
    if (bytes.size() < 12 || bytes.compare(bytes.size() - 12, 12, imageEnd, 12) != 0) return std::nullopt;
    return pngHeaderSize(bytes);
}

EarlyPictures::EarlyPictures(FileSource& files, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        auto bytes = files.read(name);
        if (!bytes) continue;
        const auto size = wholePngSize(*bytes);
        if (!size || size->width > kMaxPictureSide || size->height > kMaxPictureSide) continue;
        if (!decoders_) decoders_ = makeDecoders();
        auto image = std::make_shared<DecodedImage>();
        image->bytes = *bytes;
        Started& s = started_[name];
        s.decode = {decodeJob(image, *size), image};
        decoders_->post(s.decode.job);
        s.bytes = std::move(*bytes);
    }
}

std::optional<EarlyPictures::Decode> EarlyPictures::take(const std::string& name, const std::string& bytes) {
    auto it = started_.find(name);
    if (it == started_.end()) return std::nullopt;
    std::optional<Decode> d;
    if (it->second.bytes == bytes) d = std::move(it->second.decode);
    started_.erase(it);
    return d;
}

}  // namespace engine::sdl
