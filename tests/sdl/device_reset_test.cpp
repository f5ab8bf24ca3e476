// After the GPU device is reset every sprite and label draws its image again;
// a lost context gets the display a renderer of its own.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/sdl/sdl_events.h"
#include "engine/sdl/sdl_texture.h"
#include "lost_textures.h"
#include "sdl_fixture.h"

namespace {

using sdltest::blacken;
using sdltest::Rgba;
using sdltest::SdlScene;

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
        engine::sdl::EventPump pump(s.director(), s.display());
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

void pushAndPump(engine::sdl::EventPump& pump, Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
    while (SDL_PollEvent(&e)) pump.handle(e);
}

// The lost context of a phone: the old renderer and all its textures die.
// Twice in a row, as two ads would do it.
TEST(DeviceReset, ANewRendererDrawsEveryPixelAgain) {
    SdlScene s(480, 200, false, 256);
    auto& l = s.layer();
    std::vector<engine::Node*> nodes = {
        l.addChild(engine::Sprite::create("demo_red.png")),
        l.addChild(engine::Sprite::create("demo_blue.png")),
        l.addChild(engine::Sprite::create("no_such.png")),   // the checker, on a page too
        l.addChild(engine::Sprite::create("demo_pad.png")),  // too big: a texture of its own
    };
    const engine::Vec2 at[] = {{50, 150}, {50, 50}, {150, 150}, {330, 100}};
    for (size_t i = 0; i < nodes.size(); ++i) nodes[i]->setPosition(at[i]);
    auto* label = l.addChild(engine::Label::create("WW", "DemoSans.ttf", 40), 5);
    label->setPosition(150, 50);
    nodes.push_back(label);
    auto sprite = [&](size_t i) { return static_cast<engine::Sprite*>(nodes[i]); };
    ASSERT_NE(&sprite(0)->texture()->page(), sprite(0)->texture().get());
    ASSERT_EQ(&sprite(0)->texture()->page(), &sprite(2)->texture()->page());
    ASSERT_EQ(&sprite(3)->texture()->page(), sprite(3)->texture().get());

    s.frame();
    const std::vector<Uint8> before = s.framePixels();
    ASSERT_FALSE(before.empty());
    for (engine::Node* n : nodes) {
        n->setVisible(false);
        s.frame();
        EXPECT_NE(s.framePixels(), before) << "every node shows in the frame";
        n->setVisible(true);
    }

    engine::sdl::EventPump pump(s.director(), s.display());
    for (int round = 0; round < 2; ++round) {
        const std::shared_ptr<engine::Texture> oldLabel = label->texture();
        const unsigned generation = s.display().rendererHandle()->generation();
        SDL_SetRenderDrawColor(s.display().renderer(), 1, 2, 3, 4);  // state only the old renderer has
        pushAndPump(pump, SDL_RENDER_DEVICE_RESET);

        SDL_Renderer* now = s.display().renderer();
        ASSERT_NE(now, nullptr);
        EXPECT_NE(s.display().rendererHandle()->generation(), generation);
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_GetRenderDrawColor(now, &r, &g, &b, &a);
        EXPECT_FALSE(r == 1 && g == 2 && b == 3 && a == 4) << "the display should have a new renderer";
        EXPECT_NE(label->texture(), oldLabel) << "the label is rendered again";
        EXPECT_EQ(static_cast<const engine::sdl::SdlTexture&>(*oldLabel).handle(), nullptr)
            << "a handle freed with the old renderer is never used";

        // The surface keeps the last frame: paint it over so only new drawing counts.
        SDL_SetRenderDrawColor(now, 255, 0, 255, 255);
        SDL_RenderClear(now);
        s.frame();
        EXPECT_EQ(s.framePixels(), before) << "round " << round;
    }
}

// The fade's black on a GPU comes from a texture of the renderer's own: on a
// renderer made anew in the middle of a fade it still darkens the screen.
TEST(DeviceReset, AFadeGoesOnDarkeningOnANewRenderer) {
    SdlScene s;
    auto* yellow = s.layer().addChild(engine::Sprite::create("demo_yellow.png"));
    yellow->setPosition(100, 100);
    yellow->setScale(3);
    s.frame();
    s.director().replaceScene(engine::Scene::create(), 1.0f);
    for (int i = 0; i < 8; ++i) s.frame();
    engine::sdl::EventPump pump(s.director(), s.display());
    pushAndPump(pump, SDL_RENDER_DEVICE_RESET);
    for (int i = 0; i < 7; ++i) s.frame();
    const Rgba c = s.pixel(100, 100);
    EXPECT_NEAR(c.r, 120, 12) << "a quarter in: half dark";
    EXPECT_NEAR(c.g, 105, 12);
    EXPECT_NEAR(c.b, 10, 12);
}

// Pixels still being decoded when the device goes arrive on its successor.
TEST(DeviceReset, PixelsStillOnTheirWayArriveOnTheNewRenderer) {
    std::vector<Uint8> onTheSpot;
    for (bool background : {false, true}) {
        SdlScene s(480, 200, false, 256, background);
        auto& l = s.layer();
        std::vector<engine::Sprite*> sprites = {
            l.addChild(engine::Sprite::create("demo_red.png")),
            l.addChild(engine::Sprite::create("demo_blue.png")),
            l.addChild(engine::Sprite::create("demo_pad.png")),  // a texture of its own
        };
        const engine::Vec2 at[] = {{50, 150}, {50, 50}, {330, 100}};
        for (size_t i = 0; i < sprites.size(); ++i) sprites[i]->setPosition(at[i]);
        if (background) {
            for (auto* sprite : sprites) ASSERT_TRUE(sprite->texture()->arePixelsPending());
            engine::sdl::EventPump pump(s.director(), s.display());
            pushAndPump(pump, SDL_RENDER_DEVICE_RESET);
        }
        s.frame();
        if (!background) {
            onTheSpot = s.framePixels();
        } else {
            EXPECT_EQ(s.framePixels(), onTheSpot);
        }
    }
}

// The new renderer gets the logical size, scale and integer scaling the
// old one had (the game loop may set them after the display opened).
TEST(DeviceReset, ANewRendererKeepsTheFrameGeometry) {
    struct Case {
        const char* name;
        int logicalW, logicalH;
        float scaleX, scaleY;
        bool integer;
    };
    for (const Case& c : {Case{"logical size", 100, 50, 1, 1, false}, Case{"scale", 0, 0, 2, 3, false},
                          Case{"integer logical size", 160, 90, 1, 1, true}}) {
        std::string error;
        auto display = engine::sdl::SdlDisplay::open({320, 200, true}, &error);
        ASSERT_TRUE(display) << error;
        SDL_Renderer* r = display->renderer();
        if (c.logicalW) SDL_RenderSetLogicalSize(r, c.logicalW, c.logicalH);
        else SDL_RenderSetScale(r, c.scaleX, c.scaleY);
        SDL_RenderSetIntegerScale(r, c.integer ? SDL_TRUE : SDL_FALSE);
        int w = 0, h = 0;
        float sx = 0, sy = 0;
        SDL_RenderGetLogicalSize(r, &w, &h);
        SDL_RenderGetScale(r, &sx, &sy);

        ASSERT_TRUE(display->recreateRenderer(&error)) << error;
        r = display->renderer();
        int w2 = 0, h2 = 0;
        float sx2 = 0, sy2 = 0;
        SDL_RenderGetLogicalSize(r, &w2, &h2);
        SDL_RenderGetScale(r, &sx2, &sy2);
        EXPECT_EQ(w2, w) << c.name;
        EXPECT_EQ(h2, h) << c.name;
        EXPECT_FLOAT_EQ(sx2, sx) << c.name;
        EXPECT_FLOAT_EQ(sy2, sy) << c.name;
        EXPECT_EQ(SDL_RenderGetIntegerScale(r), c.integer ? SDL_TRUE : SDL_FALSE) << c.name;
    }
}

}  // namespace
