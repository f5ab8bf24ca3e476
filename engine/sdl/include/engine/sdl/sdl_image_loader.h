// Images through SDL2_image, read by name from the engine's file source and
// uploaded to the SDL renderer. Only PNG files are decoded (sdl_picture.h):
// a picture of any other format is refused as broken. A missing or corrupt
// file gives null (the
// texture cache then logs it and asks for the placeholder: a 64 x 64 checker
// that cannot be mistaken for art). With an atlas, images up to half a page
// either way go onto shared pages (see sdl_atlas.h); bigger ones get their own.
//
// Decoding in the background: a whole PNG file gets its texture, sized from
// its header, at once, and its pixels are decoded on worker threads; the
// first draw of the image waits for them (Texture::awaitPixels), and the
// director uploads each frame those decoded by then. A scene
// built as the old one starts to fade out is decoded while it fades, its
// large pictures one at a time. A file
// that only looks whole and then fails to decode shows the checker at its
// header's size, with one log line. A header that declares a picture larger
// than the renderer can hold (or than kMaxPictureSide) is refused before
// anything is decoded.
//
//   auto loader = std::make_unique<engine::sdl::SdlImageLoader>(display, files, 0, true);
//   engine::TextureCache cache(std::move(loader));
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/background.h"
#include "engine/resources.h"
#include "engine/sdl/sdl_atlas.h"
#include "engine/sdl/sdl_display.h"
#include "engine/sdl/sdl_early_pictures.h"
#include "engine/texture.h"

namespace engine::sdl {

class SdlImageLoader : public ImageLoader {
public:
    // atlasPageSize 0: every image on a texture of its own. The program's
    // services (sdl_services.h) use pages of kAtlasPageSize: at 2048 pixels
    // a side a screen's pictures share one or two pages, so it draws in a
    // call per page (smaller pages interleave in drawing order and cost more
    // calls than they save memory).
    static constexpr int kAtlasPageSize = 2048;
    // Pixels a frame uploads of those decoded in the background (see
    // SdlTexture::uploadCost): a few full-screen pictures. An upload that
    // makes or grows a page takes a frame of its own.
    static constexpr double kUploadBudgetPerFrame = 2048.0 * 2048.0;
    // Uploads to the display's current renderer; decodes files on the
    // spot, or with decodeInBackground on BackgroundJobs::suggestedThreads()
    // workers, taking over the decodes `early` started (and its workers)
    // for the pictures asked for before the first frame.
    SdlImageLoader(SdlDisplay& display, FileSource& files, int atlasPageSize = 0, bool decodeInBackground = false,
                   std::unique_ptr<EarlyPictures> early = nullptr);

    std::shared_ptr<Texture> load(const std::string& name, std::string& why) override;
    std::shared_ptr<Texture> decode(const std::string& name, const std::string& bytes, std::string& why) override;
    std::shared_ptr<Texture> placeholder(const std::string& name) override;
    // Uploads the image again from its file (or its kept bytes).
    void reload(Texture& texture) override;
    void beginReload() override { atlas_.recreatePages(); }
    void beginScreen() override { atlas_.beginScreen(); }
    bool wantsOwnCopy(const Texture& cached) const override { return atlas_.isOnAnEarlierScreensPage(cached); }
    void takeReadyPixels() override;
    void startDecodes(const std::function<bool(const Texture&)>& isHidden = {}) override;
    void releaseHeldDecodes() override;
    void giveBackPixels(const std::vector<std::shared_ptr<Texture>>& pictures) override;
    const SdlAtlas& atlas() const { return atlas_; }

private:
    // The largest picture to decode: kMaxPictureSide, or the renderer's
    // largest texture where that is smaller.
    PixelSize largestPicture() const;
    std::shared_ptr<Texture> decodeImage(const std::string& name, const std::string& bytes, std::string& why);
    // Null, leaving the bytes alone, when they are not a whole PNG file or
    // no texture can be made; otherwise takes them for the decode.
    std::shared_ptr<Texture> decodeLater(const std::string& name, std::string& bytes);
    // A texture on a page or of its own, its pixels still to upload (a
    // texture of its own then made by the upload, with handleAtUpload).
    std::shared_ptr<SdlTexture> makeTexture(const std::string& name, int w, int h, bool placeholder,
                                            bool handleAtUpload = false);
    // A decode waiting to go to the workers.
    struct Decode {
        std::weak_ptr<SdlTexture> texture;
        std::weak_ptr<BackgroundJob> job;
    };
    // Queues the jobs of `decodes` still alive, and forgets them all.
    void post(std::vector<Decode>& decodes);
    // Decodes that go to the workers one at a time, the next once the
    // pixels of the one before are up.
    struct OneAtATime {
        std::deque<Decode> waiting;
        std::weak_ptr<BackgroundJob> inFlight;
    };
    void postNext(OneAtATime& queue);

    std::shared_ptr<const RendererHandle> renderer_;
    FileSource& files_;
    SdlAtlas atlas_;
    bool useAtlas_;
    std::unique_ptr<BackgroundJobs> decoder_;
    std::unique_ptr<EarlyPictures> early_;
    std::vector<std::weak_ptr<SdlTexture>> pending_;
    std::vector<Decode> unposted_;  // asked for since the last startDecodes
    std::vector<Decode> held_;      // hidden on a screen fading in
    // Held until its fade ended, or asked for while a screen is on show.
    OneAtATime released_;
    // The large pictures (SdlAtlas::kLargePicturePixels or more) a screen
    // fading in shows: decoded side by side they would all wait in memory
    // for the frame that makes their page, on top of the old screen.
    OneAtATime largeShown_;
    bool postedThisFrame_ = false;  // decodes were posted since the last takeReadyPixels
};

}  // namespace engine::sdl
