// Atlas pages on the SDL renderer: images decoded at load time are copied
// onto shared square pages, so the quads of a screen batch into a few draw
// calls. Each image stays an engine texture of its own (its name, its size,
// its place on the page); a page lives as long as an image on it does, and
// an image that dies gives its space back. A page's texture starts as small
// as its first images allow and grows as more go up.
//
//   engine::sdl::SdlAtlas atlas(display.rendererHandle());
//   std::shared_ptr<engine::sdl::SdlTexture> t = atlas.reserve("hint.png", 96, 96);   // null: too big to share
//   t->upload(engine::sdl::UploadPixels::take(surface));
//   t->handle();   // the page's SDL texture; t->pixelRect() is the image on it
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/atlas_packer.h"
#include "engine/sdl/sdl_texture.h"

namespace engine::sdl {

class AtlasImage;
class AtlasPage;

class SdlAtlas {
public:
    // Pages of `pageSize` pixels a side, at most the renderer's limit (the
    // space images are packed in; a page's texture may cover less).
    explicit SdlAtlas(std::shared_ptr<const RendererHandle> renderer, int pageSize = 2048);
    // A full-screen picture (768 x 1024 is 786k pixels) is large: growing a
    // page for one that arrives while its screen is on show would hold the
    // page's old texture and the grown one at once, several times the
    // picture. Smaller ones (a wardrobe's swaps) may grow the screen's page,
    // so they draw in the same calls as their neighbours. (The image loader
    // also decodes a fading-in screen's large pictures one at a time.)
    static constexpr double kLargePicturePixels = 512.0 * 1024.0;
    static bool isLarge(int width, int height) { return double(width) * double(height) >= kLargePicturePixels; }
    ~SdlAtlas();
    SdlAtlas(const SdlAtlas&) = delete;
    SdlAtlas& operator=(const SdlAtlas&) = delete;

    // Makes room on a page for an image whose pixels go up with
    // SdlTexture::upload (a new page's texture is made by its first
    // upload); null when it is bigger than half a page either way (it gets
    // a texture of its own). Outside a build, an image of kLargePicturePixels
    // or more that finds no room a texture already covers opens a page of
    // its own rather than growing one.
    std::shared_ptr<SdlTexture> reserve(const std::string& name, int width, int height, bool placeholder = false);
    // A new screen's build begins (until endScreenBuild, called by the
    // next frame): from now on only pages opened from here grow; on older
    // ones its images take room their textures already cover. A page the
    // outgoing screen draws from would otherwise hold both textures through
    // the fade, and stay after it for the few new images. (An image both
    // screens show is already up and stays where it is.)
    void beginScreen() {
        ++screen_;
        building_ = true;
    }
    void endScreenBuild() { building_ = false; }
    // True while a screen is built, for an image on a page an earlier
    // screen's build opened: the new screen takes a copy of its own, so
    // that page goes whole with the screens that drew from it instead of
    // staying alive for a button both show.
    bool isOnAnEarlierScreensPage(const Texture& t) const;
    static bool isOnPage(const Texture& t) { return &t.page() != &t; }
    // Lets go of the texture of every page whose images are all in
    // `leaving` (sorted), calling `gone` first for each of them that is up:
    // it has to go up again before it is drawn. The page keeps its images'
    // places, and takes no new image until it has a texture again. A page
    // with some of them goes too when the rest fit a texture well smaller
    // (see moveOntoAPageOfTheirOwn): those move to a new page first.
    void givePagesBack(const std::vector<const SdlTexture*>& leaving,
                       const std::function<void(const SdlTexture&)>& gone);
    // Gives every live page a fresh, empty handle on the current renderer
    // (after a device reset); the images are then uploaded one by one.
    void recreatePages();
    // Pages with images on them (a page goes with its last image).
    int livePages() const;
    int pageSize() const { return pageSize_; }

private:
    std::shared_ptr<AtlasPage> newPage();
    // Copies `staying`, images of `page`, onto a new page packed for them
    // alone and moves them there, when its texture is at most three
    // quarters of `page`'s and smaller by a sixteenth of a whole page or
    // more (the pictures of a task's steps, shown one after another, leave
    // most of a page undrawn by the screen's end); false, nothing moved,
    // otherwise or without render targets.
    bool moveOntoAPageOfTheirOwn(AtlasPage& page, const std::vector<AtlasImage*>& staying);

    std::shared_ptr<const RendererHandle> renderer_;
    int pageSize_;
    bool canGrow_ = false;
    int screen_ = 0;
    bool building_ = false;
    std::vector<std::weak_ptr<AtlasPage>> pages_;
};

}  // namespace engine::sdl
