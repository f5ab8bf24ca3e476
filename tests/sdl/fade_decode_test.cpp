// A screen built to fade in decodes the pictures it shows while the old one
// fades out, its large ones one at a time; the pictures of its hidden
// sprites wait until the fade has ended and the old screen's are given
// back, so the two screens are never all in memory at once, and then go up
// one by one. The old screen's
// pictures only its hidden sprites show go as the fade starts, and those
// it shows leave a page it mostly no longer draws for one their size; a
// screen that stays gives its hidden ones back the same way when it is
// done with them. One shown before its turn is drawn whole.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "engine/sdl/sdl_atlas.h"
#include "engine/sdl/sdl_image_loader.h"
#include "engine/sdl/sdl_texture.h"
#include "engine/sdl/sdl_events.h"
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

// The screen that fades out, up: three pictures on show and a hidden one
// on the same 256-pixel page, two hidden ones on a page of their own, and
// a hidden pad, a texture of its own (a view closed, steps of a task done).
struct OldScreen {
    std::vector<engine::Sprite*> shown;
    engine::Sprite* besideShown;
    std::vector<engine::Sprite*> ownPage;
    engine::Sprite* own;
};

OldScreen oldScreenUp(SdlScene& s) {
    const std::string blue = *s.files().read("demo_blue.png");
    OldScreen old{};
    auto add = [&](const std::string& name, float x, bool visible) {
        if (!s.files().made.count(name)) s.files().made[name] = blue;
        auto* sprite = s.layer().addChild(engine::Sprite::create(name));
        sprite->setPosition(x, 100);
        sprite->setVisible(visible);
        return sprite;
    };
    for (int i = 0; i < 3; ++i) old.shown.push_back(add("shown_" + std::to_string(i) + ".png", 50 + 100 * i, true));
    old.besideShown = add("beside_shown.png", 100, false);
    for (int i = 0; i < 2; ++i) old.ownPage.push_back(add("hidden_" + std::to_string(i) + ".png", 150, false));
    old.own = s.layer().addChild(engine::Sprite::create("demo_pad.png"));
    old.own->setPosition(200, 100);
    old.own->setVisible(false);
    auto anyPending = [&s] {
        const auto& sprites = s.layer().children();
        return std::any_of(sprites.begin(), sprites.end(), [](const auto& sprite) {
            return static_cast<const engine::Sprite&>(*sprite).texture()->arePixelsPending();
        });
    };
    for (int frame = 0; frame < 2000 && anyPending(); ++frame) frameAndPause(s);
    return old;
}

const engine::sdl::SdlTexture& sdlTexture(const engine::Sprite* sprite) {
    return static_cast<const engine::sdl::SdlTexture&>(*sprite->texture());
}

// The screen fading in shows a texture of its own, on no page of the old one.
void fadeToAPad(SdlScene& s) {
    s.files().made["next_pad.png"] = *s.files().read("demo_pad.png");
    s.director().textures().beginScreen();
    auto scene = engine::Scene::create();
    auto layer = engine::Layer::create<engine::Layer>();
    layer->addChild(engine::Sprite::create("next_pad.png"))->setPosition(240, 100);
    scene->addChild(std::move(layer));
    s.director().replaceScene(std::move(scene), kFade);
}

TEST(FadeDecode, TheOutgoingScreensHiddenPicturesGoAsItsFadeStarts) {
    for (bool drawing : {true, false}) {
        SdlScene s(480, 200, false, 256, true);
        s.director().setDrawEnabled(drawing);
        const OldScreen old = oldScreenUp(s);
        const engine::Texture& shownPage = old.shown[0]->texture()->page();
        ASSERT_EQ(&old.besideShown->texture()->page(), &shownPage);
        ASSERT_EQ(&old.ownPage[0]->texture()->page(), &old.ownPage[1]->texture()->page());
        ASSERT_NE(&old.ownPage[0]->texture()->page(), &shownPage);
        ASSERT_FALSE(engine::sdl::SdlAtlas::isOnPage(*old.own->texture()));
        ASSERT_NE(sdlTexture(old.own).handle(), nullptr);
        // Something else holds the pad: it outlives the old screen.
        const std::shared_ptr<engine::Texture> kept = old.own->texture();

        fadeToAPad(s);
        s.frame();
        for (const engine::Sprite* sprite : {old.own, old.ownPage[0], old.ownPage[1]}) {
            EXPECT_TRUE(pending(sprite)) << drawing;
            EXPECT_EQ(sdlTexture(sprite).handle(), nullptr) << drawing << ": its texture or its page's is gone";
        }
        // A page the old screen draws from stays whole.
        EXPECT_FALSE(pending(old.besideShown)) << drawing;
        for (const engine::Sprite* sprite : old.shown) EXPECT_FALSE(pending(sprite)) << drawing;

        while (s.director().isTransitioning()) frameAndPause(s);
        for (int frame = 0; frame < 2000 && kept->arePixelsPending(); ++frame) frameAndPause(s);
        EXPECT_FALSE(kept->arePixelsPending()) << drawing << ": goes up again after the fade, drawn or not";
    }
}

// The old screen's hidden pictures shown again while it fades out: the
// frame drawn then, decoding in the background (given back at the fade's
// start) or on the spot (nothing given back).
std::vector<Uint8> showOldHiddenWhileItFades(bool background) {
    SdlScene s(480, 200, false, 256, background);
    const OldScreen old = oldScreenUp(s);
    fadeToAPad(s);
    while (s.director().transitionProgress() < 0.2f) frameAndPause(s);
    if (background) {
        EXPECT_TRUE(pending(old.ownPage[0]));
    }
    old.ownPage[0]->setVisible(true);
    old.own->setVisible(true);
    s.frame();
    EXPECT_LT(s.director().transitionProgress(), 0.5f);
    return s.framePixels();
}

TEST(FadeDecode, AnOutgoingHiddenSpriteShownAgainIsDrawnWhole) {
    EXPECT_EQ(showOldHiddenWhileItFades(true), showOldHiddenWhileItFades(false));
}

// Twelve pictures up on one 512-pixel page, only two of them on show by
// now (the steps of a task done one after another).
struct MostlyHiddenPage {
    std::vector<engine::Sprite*> steps;
    const engine::Texture* page = nullptr;
    int textureArea = 0;
};

MostlyHiddenPage mostlyHiddenPageUp(SdlScene& s) {
    const std::string blue = *s.files().read("demo_blue.png");
    MostlyHiddenPage up;
    for (int i = 0; i < 12; ++i) {
        const std::string name = "step_" + std::to_string(i) + ".png";
        s.files().made[name] = blue;
        up.steps.push_back(s.layer().addChild(engine::Sprite::create(name)));
        up.steps.back()->setPosition(60 + 30 * i, 100);
        up.steps.back()->setVisible(i == 3 || i == 8);
    }
    auto anyPending = [&up] { return std::any_of(up.steps.begin(), up.steps.end(), pending); };
    for (int frame = 0; frame < 2000 && anyPending(); ++frame) frameAndPause(s);
    up.page = &up.steps[0]->texture()->page();
    for (const engine::Sprite* step : up.steps) EXPECT_EQ(&step->texture()->page(), up.page);
    int w = 0, h = 0;
    SDL_QueryTexture(sdlTexture(up.steps[0]).handle(), nullptr, nullptr, &w, &h);
    up.textureArea = w * h;
    return up;
}

// The two on show moved to a page of their own, whose texture is a
// fraction of the old one; the old one went with the rest.
void expectTheShownMovedAndTheRestGone(const MostlyHiddenPage& up) {
    const engine::Texture& moved = up.steps[3]->texture()->page();
    EXPECT_NE(&moved, up.page);
    EXPECT_EQ(&up.steps[8]->texture()->page(), &moved);
    int w = 0, h = 0;
    SDL_QueryTexture(sdlTexture(up.steps[3]).handle(), nullptr, nullptr, &w, &h);
    EXPECT_LE(w * h * 4, up.textureArea) << "one texture of " << w << " x " << h;
    EXPECT_FALSE(pending(up.steps[3]));
    EXPECT_FALSE(pending(up.steps[8]));
    EXPECT_TRUE(pending(up.steps[0]));
    EXPECT_EQ(sdlTexture(up.steps[0]).handle(), nullptr);
}

// The page up on the screen that fades out; shown again at 20% of the
// fade: one of the hidden steps.
std::vector<Uint8> fadeFromAMostlyHiddenPage(bool background) {
    SdlScene s(480, 200, false, 512, background);
    const MostlyHiddenPage up = mostlyHiddenPageUp(s);
    fadeToAPad(s);
    s.frame();
    if (background) expectTheShownMovedAndTheRestGone(up);
    while (s.director().transitionProgress() < 0.2f) frameAndPause(s);
    up.steps[5]->setVisible(true);
    s.frame();
    EXPECT_LT(s.director().transitionProgress(), 0.5f);
    return s.framePixels();
}

TEST(FadeDecode, TheOutgoingScreensShownPicturesLeaveAMostlyHiddenPageForOneTheirSize) {
    EXPECT_EQ(fadeFromAMostlyHiddenPage(true), fadeFromAMostlyHiddenPage(false));
}

// The same page on a screen that stays, done with its hidden steps: one
// of them shown again afterwards.
std::vector<Uint8> doneWithTheHiddenSteps(bool background) {
    SdlScene s(480, 200, false, 512, background);
    const MostlyHiddenPage up = mostlyHiddenPageUp(s);
    s.director().giveBackHiddenPictures();
    s.frame();
    if (background) expectTheShownMovedAndTheRestGone(up);
    up.steps[5]->setVisible(true);
    s.frame();
    return s.framePixels();
}

TEST(FadeDecode, AScreenDoneWithItsHiddenPicturesGivesThemBackAndDrawsOneShownAgainWhole) {
    EXPECT_EQ(doneWithTheHiddenSteps(true), doneWithTheHiddenSteps(false));
}

// The system short of memory (SDL's low-memory event, which the phone's
// activity sends from onLowMemory and onTrimMemory) does the same through
// the event pump.
TEST(FadeDecode, LowMemoryGivesBackThePicturesTheScreenDoesNotShow) {
    SdlScene s(480, 200, false, 512, true);
    const MostlyHiddenPage up = mostlyHiddenPageUp(s);
    engine::sdl::EventPump pump(s.director());
    SDL_Event low{};
    low.type = SDL_APP_LOWMEMORY;
    pump.handle(low);
    s.frame();
    expectTheShownMovedAndTheRestGone(up);
}

// A PNG file's bytes: a `w` x `h` picture of one colour.
std::string pngOf(int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 40, 120, 200, 255));
    const std::string path = testing::TempDir() + "large_picture.png";
    EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::remove(path.c_str());
    return bytes.str();
}

TEST(FadeDecode, AScreenFadingInDecodesTheLargePicturesItShowsOneAtATime) {
    SdlScene s(480, 200, false, 2048, true);
    s.layer().addChild(engine::Sprite::create("demo_blue.png"))->setPosition(50, 50);
    s.frame();
    const std::string large = pngOf(1000, 600);
    s.director().textures().beginScreen();
    auto scene = engine::Scene::create();
    auto layer = engine::Layer::create<engine::Layer>();
    std::vector<engine::Sprite*> shown;
    for (int i = 0; i < 3; ++i) {
        const std::string name = "view_" + std::to_string(i) + ".png";
        s.files().made[name] = large;
        shown.push_back(layer->addChild(engine::Sprite::create(name)));
        shown.back()->setPosition(100 + 100 * i, 100);
    }
    scene->addChild(std::move(layer));
    s.director().replaceScene(std::move(scene), kFade);
    auto arrived = [&shown] {
        return std::count_if(shown.begin(), shown.end(),
                             [](const engine::Sprite* sprite) { return sdlTexture(sprite).pixelsArrived(); });
    };
    // However busy the machine, the first arrives; decoded side by side, the
    // other two would follow it within the time given after.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (arrived() == 0 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(arrived(), 1);
    while (s.director().transitionProgress() < 0.5f) {
        ASSERT_LE(arrived(), 1);
        frameAndPause(s);
    }
    for (const engine::Sprite* sprite : shown) EXPECT_FALSE(pending(sprite)) << "all up for the fade's second half";
}

}  // namespace
