// Textures and the texture cache. The cache loads each file once through an
// ImageLoader; a file that cannot be loaded gives a 64 x 64 placeholder and
// one log line, never a null texture. A picture whose header declares more
// than the engine can draw (kMaxPictureSide, or less where the renderer
// says so) is refused before any pixels are made.
//
//   engine::TextureCache cache(std::make_unique<engine::PngSizeLoader>(files));
//   std::shared_ptr<engine::Texture> t = cache.get("hint.png");
//   t->size();   // the image's pixel size; sprites take it as content size
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class FileSource;

// A backend subclasses Texture to hold its GPU handle; the core only needs the
// size and the name it was loaded under.
class Texture {
public:
    Texture(std::string name, int width, int height, bool placeholder = false)
        : name_(std::move(name)), width_(width), height_(height), placeholder_(placeholder) {}
    virtual ~Texture() = default;

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {float(width_), float(height_)}; }
    bool isPlaceholder() const { return placeholder_; }

    // The texture to bind when drawing this image: an atlas page it shares
    // with others, or itself. Quads of one page batch into one draw call.
    const Texture& page() const { return page_ ? *page_ : *this; }
    // Where the image lies on its page, in the page's pixels.
    Rect pixelRect() const { return page_ ? onPage_ : Rect(0, 0, float(width_), float(height_)); }
    // The same in texture coordinates (0..1 across the page).
    float u0() const { return u0_; }
    float v0() const { return v0_; }
    float u1() const { return u1_; }
    float v1() const { return v1_; }

    // A texture can exist before its pixels do (they are decoded off the
    // main thread, the size coming from the file's header). Drawing calls
    // this first: it waits for the pixels and uploads them, so a frame never
    // shows an image half there.
    void awaitPixels() const {
        if (pixelsPending_) {
            pixelsPending_ = false;
            finishPixels();
        }
    }
    bool arePixelsPending() const { return pixelsPending_; }

protected:
    void setPixelsPending() { pixelsPending_ = true; }
    // Waits for the pixels and uploads them; called once.
    virtual void finishPixels() const {}

    // Puts the image at `pixels` on `page`; the page lives as long as the
    // images on it.
    void setPage(std::shared_ptr<Texture> page, Rect pixels);

    std::string name_;
    int width_;
    int height_;
    bool placeholder_;

private:
    std::shared_ptr<Texture> page_;
    mutable bool pixelsPending_ = false;
    Rect onPage_;
    float u0_ = 0, v0_ = 0, u1_ = 1, v1_ = 1;
};

class ImageLoader {
public:
    virtual ~ImageLoader() = default;
    // The decoded image, or null when the file is missing or broken; `why`
    // then says what was wrong with a file that was there.
    virtual std::shared_ptr<Texture> load(const std::string& name, std::string& why) = 0;
    // A visible stand-in for a missing image.
    virtual std::shared_ptr<Texture> placeholder(const std::string& name) = 0;
    // Decodes an image held in memory (a particle description's embedded
    // texture); null, with `why`, when the bytes are not an image.
    virtual std::shared_ptr<Texture> decode(const std::string& name, const std::string& bytes, std::string& why) {
        (void)name;
        (void)bytes;
        why = "no decoder";
        return nullptr;
    }
    // Called once a frame: uploads the pixels decoded since the last call,
    // so an image not drawn yet does not keep them waiting in memory; and
    // starts decoding what was asked for since the last startDecodes().
    virtual void takeReadyPixels() {}
    // Starts decoding the pictures asked for so far. A screen that fades
    // in holds back those `isHidden` picks (its hidden sprites'): they
    // wait for releaseHeldDecodes(), once the fade has ended and the old
    // screen's pictures are given back, so the two screens are not all in
    // memory at once. One drawn before then is decoded on the spot.
    virtual void startDecodes(const std::function<bool(const Texture&)>& isHidden = {}) { (void)isHidden; }
    virtual void releaseHeldDecodes() {}
    // Lets go of the pixels of `pictures`, which nothing on show draws (the
    // hidden sprites' of a screen fading out or done with them): a texture
    // of its own goes at once, an atlas page once none of its pictures is
    // up but these, or once the rest have moved to a page their size (see
    // SdlAtlas::givePagesBack). Each is decoded again when it is drawn, or
    // with the held decodes if it is still alive when they are released.
    virtual void giveBackPixels(const std::vector<std::shared_ptr<Texture>>& pictures) { (void)pictures; }
    // Called after the GPU lost its textures, once before the textures are
    // reloaded one by one (atlas pages are made anew here).
    virtual void beginReload() {}
    // Called as a new screen's build begins (see TextureCache::beginScreen).
    virtual void beginScreen() {}
    // Whether the screen being built should load `cached` anew rather than
    // share it (see SdlAtlas::isOnAnEarlierScreensPage).
    virtual bool wantsOwnCopy(const Texture& cached) const {
        (void)cached;
        return false;
    }
    // Reloads `texture` in place.
    virtual void reload(Texture& texture) { (void)texture; }
};

struct PixelSize {
    int width = 0, height = 0;
};
// The largest picture side the engine draws, whatever the renderer allows:
// the game's largest is 1400, and a 4096 x 4096 picture already takes 64 MB.
inline constexpr int kMaxPictureSide = 4096;

// The size a PNG file's header gives (sides above INT_MAX read as INT_MAX);
// nullopt when the bytes do not start like a PNG file or a side is 0.
std::optional<PixelSize> pngHeaderSize(const std::string& bytes);
// Why a picture of `size` is refused when it is larger than `limit` on
// either side; empty when it fits.
std::string oversizeReason(PixelSize size, PixelSize limit);
// Why the file `bytes` is refused before anything is decoded: it is no PNG
// file (the only format the game ships and decodes), or its header declares
// more than `limit`; empty when it may go to the decoder.
std::string pictureRefusal(const std::string& bytes, PixelSize limit);

// Reads only the size from a PNG's header: enough for layout and hit tests
// without a display, as in the in-process game tests.
class PngSizeLoader : public ImageLoader {
public:
    explicit PngSizeLoader(FileSource& files) : files_(files) {}
    std::shared_ptr<Texture> load(const std::string& name, std::string& why) override;
    std::shared_ptr<Texture> placeholder(const std::string& name) override;
    std::shared_ptr<Texture> decode(const std::string& name, const std::string& bytes, std::string& why) override;

private:
    FileSource& files_;
};

class TextureCache {
public:
    using MissingHandler = std::function<void(const std::string& name)>;

    explicit TextureCache(std::unique_ptr<ImageLoader> loader);

    std::shared_ptr<Texture> get(const std::string& name);
    // Like get(), but the image comes from `bytes` instead of a file.
    std::shared_ptr<Texture> getDecoded(const std::string& name, const std::string& bytes);
    // The placeholder of `name`, whose bytes could not even be had: reported
    // missing with `why`, once, like any image that fails.
    std::shared_ptr<Texture> getBroken(const std::string& name, const std::string& why);
    // Whether `name` failed to load before (and was reported): its source
    // is not worth reading again.
    bool hasFailed(const std::string& name) const { return reportedMissing_.count(name) != 0; }
    // Drops every texture that nothing but the cache holds.
    void removeUnused();
    // A new screen is about to be built: the images it loads do not make
    // the outgoing screen's atlas pages grow (see SdlAtlas::beginScreen), so
    // those go whole when it leaves.
    void beginScreen() { loader_->beginScreen(); }
    // Lets go of `texture`, and drops it from the cache too when nothing
    // else holds it: an image swapped out for another gives its pixels back
    // at once, while one still on show elsewhere stays.
    void giveBack(std::shared_ptr<Texture> texture);
    // Asks the loader to reload every cached texture (after a device reset).
    void reloadAll();
    // Once a frame (see ImageLoader::takeReadyPixels).
    void takeReadyPixels() { loader_->takeReadyPixels(); }
    size_t size() const { return textures_.size(); }
    bool contains(const std::string& name) const { return textures_.count(name) != 0; }
    void setMissingHandler(MissingHandler handler) { onMissing_ = std::move(handler); }
    ImageLoader& loader() { return *loader_; }
    template <class F> void forEach(F&& f) const {
        for (const auto& [name, tex] : textures_) f(*tex);
    }

private:
    std::shared_ptr<Texture> store(const std::string& name, std::shared_ptr<Texture> tex, const std::string& why);

    std::unique_ptr<ImageLoader> loader_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    std::set<std::string> reportedMissing_;
    MissingHandler onMissing_;
};

}  // namespace engine
