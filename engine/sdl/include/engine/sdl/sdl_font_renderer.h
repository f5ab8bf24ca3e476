// Labels through SDL2_ttf: text rendered white (the node's colour tints it)
// into a texture on the SDL renderer. A font that cannot be loaded is logged
// once and its labels get an estimated empty box. Labels of the same text,
// font and size share one texture.
//
//   auto fonts = std::make_unique<engine::sdl::SdlFontRenderer>(display, files);
//   auto tex = fonts->render("Arial.ttf", 40, "120");
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "engine/label.h"
#include "engine/resources.h"
#include "engine/sdl/sdl_display.h"
#include "engine/sdl/sdl_texture.h"

namespace engine::sdl {

class SdlFontRenderer : public FontRenderer {
public:
    // Renders onto the display's current renderer.
    SdlFontRenderer(SdlDisplay& display, FileSource& files);
    ~SdlFontRenderer() override;

    std::shared_ptr<Texture> render(const std::string& font, float size, const std::string& text) override;
    void beginReload() override { rendered_.clear(); }

private:
    struct OpenFont {
        std::string bytes;  // SDL_ttf reads from this while the font is open
        TTF_Font* font = nullptr;
    };
    TTF_Font* open(const std::string& font, int pixels);

    std::shared_ptr<const RendererHandle> renderer_;
    FileSource& files_;
    bool ready_ = false;
    std::map<std::pair<std::string, int>, std::unique_ptr<OpenFont>> fonts_;
    std::set<std::string> reported_;
    EstimatingFontRenderer estimate_;
    using Key = std::tuple<std::string, int, std::string>;  // font, pixels, text
    std::map<Key, std::weak_ptr<SdlTexture>> rendered_;
    size_t sweptSize_ = 16;
};

}  // namespace engine::sdl
