// The texture cache and the header-only PNG loader.
#include "engine/texture.h"

#include <climits>
#include <cstdint>

#include "engine/log.h"
#include "engine/resources.h"

namespace engine {
namespace {

// Turns image names into shared textures, taking a picture's size from its PNG header without
// decoding pixels. The cache looks a name up first and asks its loader only when needed; a new
// result, good or failed, goes through one storing step, which reports a failure and puts a
// placeholder under the name. The cache's own reference keeps a texture alive until it is given
// back or swept out with no other holder left.
uint32_t bigEndian32(const std::string& s, size_t at) {
    return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) |
           (uint32_t(uint8_t(s[at + 2])) << 8) | uint32_t(uint8_t(s[at + 3]));
}

// Clamped, since a plain cast could turn a huge side negative and let it pass the limit check:
// 3000000000 becomes 2147483647.
int sideOf(uint32_t side) { return side > uint32_t(INT_MAX) ? INT_MAX : int(side); }

}  // namespace

void Texture::setPage(std::shared_ptr<Texture> page, Rect pixels) {
    page_ = std::move(page);
    onPage_ = pixels;
    if (!page_) {
        u0_ = v0_ = 0;
        u1_ = v1_ = 1;
        return;
    }
    const float w = float(page_->width()), h = float(page_->height());
    // Page pixels become fractions of the page: x 256 on a page 1024 wide gives 0.25.
    u0_ = pixels.origin.x / w;
    v0_ = pixels.origin.y / h;
    u1_ = (pixels.origin.x + pixels.size.width) / w;
    v1_ = (pixels.origin.y + pixels.size.height) / h;
}

std::shared_ptr<Texture> PngSizeLoader::load(const std::string& name, std::string& why) {
    const auto data = files_.read(name);
    // An unreadable file leaves `why` as it was, so the cache's empty one stays empty and the log
    // names the image without a reason.
    return data ? decode(name, *data, why) : nullptr;
}

std::optional<PixelSize> pngHeaderSize(const std::string& data) {
    static const char signature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    // The 24 bytes are the signature (8), the chunk's length and type (4 each), then width and
    // height (4 each), so the reads at 16 and 20 stay inside the data.
    if (data.size() < 24 || data.compare(0, 8, signature, 8) != 0 || data.compare(12, 4, "IHDR") != 0) {
        return std::nullopt;
    }
    const uint32_t w = bigEndian32(data, 16), h = bigEndian32(data, 20);
    if (w == 0 || h == 0) return std::nullopt;
    return PixelSize{sideOf(w), sideOf(h)};
}

std::string oversizeReason(PixelSize size, PixelSize limit) {
    if (size.width <= limit.width && size.height <= limit.height) return {};
    return std::to_string(size.width) + " x " + std::to_string(size.height) + " is more than the " +
           std::to_string(limit.width) + " x " + std::to_string(limit.height) + " a picture may have";
}

std::string pictureRefusal(const std::string& bytes, PixelSize limit) {
    const auto size = pngHeaderSize(bytes);
    return size ? oversizeReason(*size, limit) : "not a PNG file";
}

std::shared_ptr<Texture> PngSizeLoader::decode(const std::string& name, const std::string& data, std::string& why) {
    why = pictureRefusal(data, {kMaxPictureSide, kMaxPictureSide});
    // An empty reason also means the header was readable, so the size dereferenced below is
    // present.
    if (!why.empty()) return nullptr;
    const auto size = pngHeaderSize(data);
    return std::make_shared<Texture>(name, size->width, size->height);
}

std::shared_ptr<Texture> PngSizeLoader::placeholder(const std::string& name) {
    return std::make_shared<Texture>(name, 64, 64, true);
}

TextureCache::TextureCache(std::unique_ptr<ImageLoader> loader) : loader_(std::move(loader)) {}

std::shared_ptr<Texture> TextureCache::get(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) {
        if (!loader_->wantsOwnCopy(*it->second)) return it->second;
        // The screens that hold the old copy keep it until they go; one
        // that no longer loads keeps being shared, reported already.
        std::string why;
        if (auto copy = loader_->load(name, why)) it->second = std::move(copy);
        return it->second;
    }
    std::string why;
    auto tex = loader_->load(name, why);
    return store(name, std::move(tex), why);
}

std::shared_ptr<Texture> TextureCache::getDecoded(const std::string& name, const std::string& bytes) {
    // A name already held wins, and the bytes are not looked at.
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    std::string why;
    auto tex = loader_->decode(name, bytes, why);
    return store(name, std::move(tex), why);
}

std::shared_ptr<Texture> TextureCache::getBroken(const std::string& name, const std::string& why) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    return store(name, nullptr, why);
}

std::shared_ptr<Texture> TextureCache::store(const std::string& name, std::shared_ptr<Texture> tex,
                                             const std::string& why) {
    if (!tex) {
        // The insert succeeds only the first time, so a name is reported once, even if its entry
        // is dropped and fails again later.
        if (reportedMissing_.insert(name).second) {
            // A description may name its texture in megabytes.
            const std::string quoted = cutForMessage(name);
            if (why.empty()) {
                log("missing image: %s", quoted.c_str());
            } else {
                log("missing image: %s (%s)", quoted.c_str(), why.c_str());
            }
            if (onMissing_) onMissing_(quoted);
        }
        tex = loader_->placeholder(name);
    }
    // The placeholder is kept too, so a later getDecoded or getBroken for the name finds it
    // instead of storing again.
    textures_[name] = tex;
    return tex;
}

void TextureCache::removeUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of one is the cache's own reference: nobody else holds the texture.
        if (it->second.use_count() == 1) {
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::giveBack(std::shared_ptr<Texture> texture) {
    if (!texture) return;
    const auto it = textures_.find(texture->name());
    // The entry may since have been replaced by a newer copy of the same name; that one is not the
    // caller's to give back.
    if (it == textures_.end() || it->second != texture) return;
    // Let go before counting, or this reference would keep the count at two or more. A caller that
    // still holds another one keeps the entry alive.
    texture.reset();
    if (it->second.use_count() == 1) textures_.erase(it);
}

void TextureCache::reloadAll() {
    loader_->beginReload();
    // Each texture is passed to the loader itself, not swapped for a new one, so those who hold it
    // keep the same object.
    for (auto& [name, tex] : textures_) loader_->reload(*tex);
}

}  // namespace engine
