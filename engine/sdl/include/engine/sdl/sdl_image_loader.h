// Images through SDL2_image, read by name from the engine's file source and
// uploaded to the SDL renderer. A missing or corrupt file gives null (the
// texture cache then logs it and asks for the placeholder: a 64 x 64 checker
// that cannot be mistaken for art). With an atlas, images up to half a page
// either way go onto shared pages (see sdl_atlas.h); bigger ones get their own.
//
//   auto loader = std::make_unique<engine::sdl::SdlImageLoader>(display, files);
//   engine::TextureCache cache(std::move(loader));
#pragma once

#include <SDL2/SDL.h>

#include "engine/resources.h"
#include "engine/sdl/sdl_atlas.h"
#include "engine/sdl/sdl_display.h"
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
    // Uploads to the display's current renderer.
    SdlImageLoader(SdlDisplay& display, FileSource& files, int atlasPageSize = 0)
        : renderer_(display.rendererHandle()),
          files_(files),
          atlas_(renderer_, atlasPageSize),
          useAtlas_(atlasPageSize > 0) {}

    std::shared_ptr<Texture> load(const std::string& name) override;
    std::shared_ptr<Texture> decode(const std::string& name, const std::string& bytes) override;
    std::shared_ptr<Texture> placeholder(const std::string& name) override;
    // Uploads the image again from its file (or its kept bytes).
    void reload(Texture& texture) override;
    void beginReload() override { atlas_.recreatePages(); }
    const SdlAtlas& atlas() const { return atlas_; }

private:
    SDL_Surface* decodeSurface(const std::string& bytes);
    SDL_Surface* checkerSurface();
    std::shared_ptr<Texture> decodeImage(const std::string& name, const std::string& bytes);
    std::shared_ptr<Texture> makeTexture(const std::string& name, SDL_Surface* surface, bool placeholder);

    std::shared_ptr<const RendererHandle> renderer_;
    FileSource& files_;
    SdlAtlas atlas_;
    bool useAtlas_;
};

}  // namespace engine::sdl
