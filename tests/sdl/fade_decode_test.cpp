// A screen built to fade in decodes the pictures it shows while the old one
// fades out; the pictures of its hidden sprites wait until the fade has
// ended and the old screen's are given back, so the two screens are never
// all in memory at once, and then go up one by one. One shown before its
// turn is drawn whole.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "engine/sdl/sdl_image_loader.h"
#include "engine/sdl/sdl_texture.h"
#include "sdl_fixture.h"

namespace {

using sdltest::SdlScene;

constexpr float kFade = 0.5f;

// The screen that fades in: the red square on show, the green one and the
// pad (on 256-pixel pages a texture of its own) hidden, as a popup is.
struct NextScreen {
    engine::Sprite* shown;
    engine::Sprite* hiddenOnPage;
    engine::Sprite* hiddenOwn;
};

NextScreen fadeToNextScreen(SdlScene& s) {
    auto scene = engine::Scene::create();
    auto layer = engine::Layer::create<engine::Layer>();
    NextScreen next{};
    next.shown = layer->addChild(engine::Sprite::create("demo_red.png"));
    next.shown->setPosition(50, 150);
    next.hiddenOnPage = layer->addChild(engine::Sprite::create("demo_green.png"));
    next.hiddenOnPage->setPosition(150, 150);
    next.hiddenOwn = layer->addChild(engine::Sprite::create("demo_pad.png"));
    next.hiddenOwn->setPosition(330, 100);
    next.hiddenOnPage->setVisible(false);
    next.hiddenOwn->setVisible(false);
    scene->addChild(std::move(layer));
    s.director().replaceScene(std::move(scene), kFade);
    return next;
}

bool pending(const engine::Sprite* sprite) { return sprite->texture()->arePixelsPending(); }

// A frame, and time for the workers to decode whatever they were given.
void frameAndPause(SdlScene& s) {
    s.frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

TEST(FadeDecode, HiddenPicturesWaitForTheEndOfTheFadeThenDecodeDrawnOrNot) {
    for (bool drawing : {true, false}) {
        SdlScene s(480, 200, false, 256, true);
        s.director().setDrawEnabled(drawing);
        s.layer().addChild(engine::Sprite::create("demo_blue.png"))->setPosition(50, 50);
        s.frame();
        const NextScreen next = fadeToNextScreen(s);
        while (s.director().isTransitioning()) {
            ASSERT_TRUE(pending(next.hiddenOnPage)) << drawing;
            ASSERT_TRUE(pending(next.hiddenOwn)) << drawing;
            // Held back, it is no texture's worth of memory either.
            EXPECT_EQ(static_cast<const engine::sdl::SdlTexture&>(*next.hiddenOwn->texture()).handle(), nullptr);
            frameAndPause(s);
        }
        if (drawing) {
            EXPECT_FALSE(pending(next.shown)) << "up by the fade's second half";
        }
        // Then they go up one at a time, not all decoded side by side.
        auto held = [&] { return int(pending(next.hiddenOnPage)) + int(pending(next.hiddenOwn)); };
        for (int frame = 0; frame < 2000 && held() > 0; ++frame) {
            const int before = held();
            frameAndPause(s);
            ASSERT_GE(held(), before - 1) << drawing;
        }
        EXPECT_FALSE(pending(next.hiddenOnPage)) << drawing;
        EXPECT_FALSE(pending(next.hiddenOwn)) << drawing;
        EXPECT_FALSE(pending(next.shown)) << drawing;
    }
}

// The fade's second half with the hidden sprites shown in it: the frame
// drawn there, decoding in the background or on the spot.
std::vector<Uint8> showHiddenMidFade(bool background) {
    SdlScene s(480, 200, false, 256, background);
    s.frame();
    const NextScreen next = fadeToNextScreen(s);
    while (s.director().transitionProgress() < 0.6f) frameAndPause(s);
    if (background) {
        EXPECT_TRUE(pending(next.hiddenOnPage));
        EXPECT_TRUE(pending(next.hiddenOwn));
    }
    next.hiddenOnPage->setVisible(true);
    next.hiddenOwn->setVisible(true);
    s.frame();
    EXPECT_TRUE(s.director().isTransitioning());
    return s.framePixels();
}

TEST(FadeDecode, AHiddenSpriteShownDuringTheFadeIsDrawnWhole) {
    EXPECT_EQ(showHiddenMidFade(true), showHiddenMidFade(false));
}

}  // namespace
