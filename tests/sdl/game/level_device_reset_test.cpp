// The GPU device reset in the middle of a level (an interstitial ad does
// that on a phone): after it every picture of the level draws again.
#include <vector>

#include <gtest/gtest.h>

#include "Levels.h"
#include "engine/engine.h"
#include "engine/sdl/sdl_display.h"
#include "engine/sdl/sdl_events.h"
#include "engine/sdl/sdl_font_renderer.h"
#include "engine/sdl/sdl_image_loader.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/sdl_texture.h"
#include "../lost_textures.h"

namespace {

using sdltest::blacken;

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// Owns the display and the director that draws into it. The display is opened first because the
// image loader, the font renderer and the renderer are each built from a reference to it.
class Phone {
public:
    Phone() {
        std::string error;
        display_ = engine::sdl::SdlDisplay::open({576, 1024, true}, &error);
        if (!display_) std::abort();
        engine::setLogToStderr(false);
        engine::Services s;
        auto files = std::make_unique<engine::DirectoryFiles>(RESOURCE_DIR);
        // Moving a unique_ptr leaves its object in place, so this reference stays good for the two
        // loaders below after the services own the files.
        engine::FileSource& f = *files;
        s.files = std::move(files);
        s.images = std::make_unique<engine::sdl::SdlImageLoader>(*display_, f);
        s.fonts = std::make_unique<engine::sdl::SdlFontRenderer>(*display_, f);
        s.renderer = std::make_unique<engine::sdl::SdlRenderer>(*display_);
        director_ = std::make_unique<engine::Director>(std::move(s));
        director_->setView(engine::View::create("Tutorial", {576, 1024}));
        director_->view()->setDesignResolution(768, 1024, engine::ResolutionPolicy::FixedHeight);
    }
    // The director holds the loaders and the renderer built on the display, so it goes before the
    // display does. Logging to stderr returns only after both are gone.
    ~Phone() {
        director_.reset();
        display_.reset();
        engine::setLogToStderr(true);
    }
    engine::Director& director() { return *director_; }
    engine::sdl::SdlDisplay& display() { return *display_; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) director_->frame(1 / 60.0f);
    }
    // Rows lie pitch bytes apart and a pixel takes four bytes, red first, so (20, 20) starts at 20
    // * pitch + 80. The colour is copied out before the surface is freed.
    Rgb pixel(int x, int y) {
        SDL_Surface* s = display_->readPixels();
        const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        Rgb c{p[0], p[1], p[2]};
        SDL_FreeSurface(s);
        return c;
    }

private:
    std::unique_ptr<engine::sdl::SdlDisplay> display_;
    std::unique_ptr<engine::Director> director_;
};

TEST(DeviceResetInALevel, EveryPictureDrawsAgain) {
    // Each event gets a new Phone, so the second one cannot pass on pictures that the first one
    // restored.
    for (Uint32 event : {Uint32(SDL_RENDER_DEVICE_RESET), Uint32(SDL_RENDER_TARGETS_RESET)}) {
        Phone phone;
        phone.director().runWithScene(createLevelScene(3));
        phone.frames(40);  // the settings column has slid in
        // Still places: the wall, the floor, the gear, the middle of the body.
        const std::vector<std::pair<int, int>> spots = {{20, 20}, {288, 1000}, {520, 212}, {288, 600}};
        std::vector<Rgb> before;
        for (auto [x, y] : spots) before.push_back(phone.pixel(x, y));

        phone.director().textures().forEach([](const engine::Texture& t) { blacken(t); });
        phone.frames(1);
        int dark = 0;
        for (auto [x, y] : spots) {
            const Rgb c = phone.pixel(x, y);
            // The comparison adds 0 or 1: a channel sum of 29 counts as dark, 30 does not.
            dark += c.r + c.g + c.b < 30;
        }
        // Without this check a loss that changed nothing would let the final comparison pass with
        // no picture restored.
        ASSERT_EQ(dark, int(spots.size())) << "the simulated loss should black out the level";

        // The event travels through SDL's own queue, and the loop below hands the pump whatever
        // else is waiting there too. The same variable then receives the polled events.
        SDL_Event e{};
        e.type = event;
        SDL_PushEvent(&e);
        engine::sdl::EventPump pump(phone.director(), phone.display());
        while (SDL_PollEvent(&e)) pump.handle(e);
        phone.frames(1);
        for (size_t i = 0; i < spots.size(); ++i) EXPECT_EQ(phone.pixel(spots[i].first, spots[i].second), before[i]) << i;
    }
}

}  // namespace
