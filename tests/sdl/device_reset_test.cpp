// After the GPU device is reset every sprite and label draws its image again.
#include <vector>

#include <gtest/gtest.h>

#include "engine/sdl/sdl_events.h"
#include "engine/sdl/sdl_texture.h"
#include "sdl_fixture.h"

namespace {

using sdltest::Rgba;
using sdltest::SdlScene;

// What a lost device leaves behind: every texture's pixels gone to black.
void blacken(const engine::Texture& t) {
    auto* handle = static_cast<const engine::sdl::SdlTexture&>(t).handle();
    if (!handle) return;
    Uint32 format = 0;
    int w = 0, h = 0;
    SDL_QueryTexture(handle, &format, nullptr, &w, &h);
    const int pitch = w * SDL_BYTESPERPIXEL(format);
    std::vector<Uint8> zeros(size_t(pitch) * size_t(h), 0);
    for (int i = 3; i < int(zeros.size()); i += 4) zeros[size_t(i)] = 255;  // opaque black
    ASSERT_EQ(SDL_UpdateTexture(handle, nullptr, zeros.data(), pitch), 0) << SDL_GetError();
}

struct Spot {
    int x, y;
};

TEST(DeviceReset, EverySpriteAndLabelDrawsItsImageAgain) {
    for (Uint32 event : {Uint32(SDL_RENDER_DEVICE_RESET), Uint32(SDL_RENDER_TARGETS_RESET)}) {
        SdlScene s(240, 120);
        auto& l = s.layer();
        l.addChild(engine::Sprite::create("demo_red.png"))->setPosition(50, 60);
        l.addChild(engine::Sprite::create("demo_blue.png"))->setPosition(140, 60);
        l.addChild(engine::Sprite::create("no_such.png"))->setPosition(210, 60);
        auto* label = l.addChild(engine::Label::create("WW", "DemoSans.ttf", 40), 5);
        label->setPosition(50, 60);
        const std::vector<Spot> spots = {{20, 40}, {140, 60}, {182, 32}, {int(50 - label->contentSize().width / 4), 60}};
        s.frame();
        std::vector<Rgba> before;
        for (Spot p : spots) before.push_back(s.pixel(p.x, p.y));

        s.director().textures().forEach([](const engine::Texture& t) { blacken(t); });
        blacken(*label->texture());
        s.frame();
        int dark = 0;
        for (Spot p : spots) {
            const Rgba c = s.pixel(p.x, p.y);
            dark += c.r + c.g + c.b < 30;
        }
        ASSERT_EQ(dark, int(spots.size())) << "the simulated loss should black out every image";

        SDL_Event e{};
        e.type = event;
        SDL_PushEvent(&e);
        engine::sdl::EventPump pump(s.director());
        while (SDL_PollEvent(&e)) pump.handle(e);
        s.frame();
        for (size_t i = 0; i < spots.size(); ++i) {
            const Rgba c = s.pixel(spots[i].x, spots[i].y);
            EXPECT_EQ(c.r, before[i].r) << "spot " << i;
            EXPECT_EQ(c.g, before[i].g) << "spot " << i;
            EXPECT_EQ(c.b, before[i].b) << "spot " << i;
        }
    }
}

}  // namespace
