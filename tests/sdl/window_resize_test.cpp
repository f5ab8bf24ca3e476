// A real window resized while the game runs (a tablet turned, a desktop
// window dragged larger): the frame follows it, the running screen stays as
// built, centred with bars, and the next screen fills the window. Needs the
// X server ./test starts (run as Gles2.WindowResize).
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/sdl/sdl_game_loop.h"

namespace {

// A yellow picture over the whole visible size, and the GL point of every
// touch that begins on it.
std::unique_ptr<engine::Scene> yellowScene(std::optional<engine::Vec2>* touched) {
    auto scene = engine::Scene::create();
    auto* layer = scene->addChild(engine::Layer::create<engine::Layer>());
    auto* picture = layer->addChild(engine::Sprite::create("demo_yellow.png"));
    const engine::Size visible = layer->contentSize();
    picture->setAnchorPoint({0, 0});
    picture->setScale(visible.width / picture->contentSize().width, visible.height / picture->contentSize().height);
    // Waiting beyond the left edge, as the game's hand does.
    layer->addChild(engine::Sprite::create("demo_yellow.png"))->setPosition(-150, 512);
    auto listener = std::make_shared<engine::TouchListener>();
    listener->onBegan = [touched](const engine::Touch& t) {
        *touched = t.gl;
        return true;
    };
    layer->addTouchListener(std::move(listener));
    return scene;
}

class YellowApp : public engine::Application {
public:
    std::optional<engine::Vec2> touched;
    bool applicationDidFinishLaunching() override {
        auto* director = engine::Director::getInstance();
        director->view()->setDesignResolution(768, 1024, engine::ResolutionPolicy::FixedHeight);
        director->runWithScene(yellowScene(&touched));
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

bool yellow(const SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return p[0] > 200 && p[1] > 180 && p[2] < 60;
}

bool black(const SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return p[0] < 10 && p[1] < 10 && p[2] < 10;
}

using Frame = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The frame as the director draws it now.
Frame drawn(engine::sdl::GameLoop& loop) {
    loop.director().draw();
    return Frame(loop.display().readPixels(), &SDL_FreeSurface);
}

void pushFinger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 1;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

}  // namespace

TEST(WindowResize, TheFrameFollowsTheWindowTheScreenStaysAsBuiltAndTheNextFillsIt) {
    const char* display = std::getenv("DISPLAY");
    const char* own = std::getenv("DOCTOR_GL_DISPLAY");
    if (!display || !own || std::strcmp(display, own) != 0) {
        GTEST_SKIP() << "needs the X server ./test starts, with no window manager (Gles2.WindowResize)";
    }
    YellowApp app;
    engine::sdl::LoopOptions o;
    o.width = 576;
    o.height = 1024;
    o.resourceDir = DEMO_ASSETS;
    o.audio.enabled = false;
    std::string error;
    auto loop = engine::sdl::GameLoop::start(app, std::move(o), &error);
    ASSERT_TRUE(loop) << error;
    ASSERT_NE(loop->display().window(), nullptr);
    loop->run(3);

    // Turned to landscape: 1024 x 576 pixels, scale 576 / 1024; the screen
    // built for 576 x 1024 units is 324 pixels wide, with bars of 350.
    SDL_SetWindowSize(loop->display().window(), 1024, 576);
    for (int i = 0; i < 200 && !(loop->director().getFrameSize() == engine::Size(1024, 576)); ++i) {
        SDL_Delay(5);
        loop->step();
    }
    ASSERT_EQ(loop->director().getFrameSize(), engine::Size(1024, 576));
    EXPECT_EQ(loop->display().width(), 1024);
    EXPECT_EQ(loop->display().height(), 576);
    int w = 0, h = 0;
    SDL_RenderGetLogicalSize(loop->display().renderer(), &w, &h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 576);
    SDL_GetRendererOutputSize(loop->display().renderer(), &w, &h);
    EXPECT_EQ(w, 1024) << "the renderer draws on the whole window";
    EXPECT_EQ(h, 576);
    EXPECT_EQ(loop->director().getVisibleSize(), engine::Size(576, 1024));
    {
        auto f = drawn(*loop);
        ASSERT_TRUE(f);
        EXPECT_TRUE(black(f.get(), 300, 288)) << "a bar left of the screen";
        EXPECT_TRUE(black(f.get(), 266, 288)) << "what waits beyond the screen's edge stays hidden";
        EXPECT_TRUE(yellow(f.get(), 360, 10));
        EXPECT_TRUE(yellow(f.get(), 512, 288));
        EXPECT_TRUE(yellow(f.get(), 664, 566));
        EXPECT_TRUE(black(f.get(), 724, 288)) << "a bar right of it";
    }

    // A finger on the window where the screen shows design point (144, 256).
    pushFinger(SDL_FINGERDOWN, (350 + 144 * 0.5625f) / 1024, (1024 - 256) * 0.5625f / 576);
    loop->step();
    ASSERT_TRUE(app.touched.has_value());
    EXPECT_NEAR(app.touched->x, 144, 0.5);
    EXPECT_NEAR(app.touched->y, 256, 0.5);
    pushFinger(SDL_FINGERUP, 0.5f, 0.5f);
    loop->step();

    // The next screen fills the window: 1821 units wide.
    loop->director().replaceScene(yellowScene(&app.touched), 0);
    loop->run(2);
    EXPECT_EQ(loop->director().getVisibleSize(), engine::Size(1821, 1024));
    auto f = drawn(*loop);
    ASSERT_TRUE(f);
    for (int x : {2, 300, 512, 724, 1021}) EXPECT_TRUE(yellow(f.get(), x, 288)) << x;
}
