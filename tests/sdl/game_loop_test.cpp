// The frame loop every platform runs: start-up order, and frames stepped by
// an outside driver.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/sdl/sdl_game_loop.h"

namespace {

// Notes each handler as it is called, with what the engine had at that time.
class OrderApp : public engine::Application {
public:
    std::vector<std::string> calls;

    void initGLContextAttrs() override {
        calls.push_back("attributes");
        engine::View::setGLContextAttrs({8, 8, 8, 8, 24, 8});
    }
    bool applicationDidFinishLaunching() override {
        auto* director = engine::Director::getInstance();
        const engine::Size frame = director->getFrameSize();
        calls.push_back("launch " + std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height)));
        director->view()->setDesignResolution(768, 1024, engine::ResolutionPolicy::FixedHeight);
        auto scene = engine::Scene::create();
        scene->addChild(engine::Layer::create<engine::Layer>());
        director->runWithScene(std::move(scene));
        return true;
    }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
};

engine::sdl::LoopOptions headless(int w, int h) {
    engine::sdl::LoopOptions o;
    o.width = w;
    o.height = h;
    o.headless = true;
    o.resourceDir = DEMO_ASSETS;
    o.audio.enabled = false;
    return o;
}

TEST(GameLoop, StartsInOneOrderAttributesDirectorViewLaunch) {
    OrderApp app;
    auto o = headless(144, 256);
    o.beforeLaunch = [&](engine::Director& d) {
        app.calls.push_back(d.view() ? "director with a view" : "director without a view");
    };
    std::string error;
    auto loop = engine::sdl::GameLoop::start(app, std::move(o), &error);
    ASSERT_TRUE(loop) << error;
    EXPECT_EQ(app.calls, (std::vector<std::string>{"attributes", "director without a view", "launch 144x256"}));
    EXPECT_EQ(loop->display().width(), 144);
    EXPECT_NE(loop->director().runningScene(), nullptr);
}

TEST(GameLoop, AnOutsideDriverStepsFixedFramesUntilAfterFrameSaysStop) {
    OrderApp app;
    auto o = headless(64, 64);
    int before = 0;
    std::vector<double> steps;
    o.beforeFrame = [&] { ++before; };
    o.afterFrame = [&](double dt) {
        steps.push_back(dt);
        return steps.size() < 3;
    };
    std::string error;
    auto loop = engine::sdl::GameLoop::start(app, std::move(o), &error);
    ASSERT_TRUE(loop) << error;
    int frames = 0;
    while (loop->step()) ++frames;
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(before, 3);
    EXPECT_EQ(steps, (std::vector<double>(3, 1.0 / 60.0)));
    EXPECT_EQ(loop->director().frameCount(), 3u);
    EXPECT_NEAR(loop->director().time(), 3.0 / 60.0, 1e-6);
}

TEST(GameLoop, RunStopsAtItsFrameLimitOrAtQuit) {
    OrderApp app;
    std::string error;
    auto loop = engine::sdl::GameLoop::start(app, headless(64, 64), &error);
    ASSERT_TRUE(loop) << error;
    loop->run(5);
    EXPECT_EQ(loop->director().frameCount(), 5u);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    loop->run();
    EXPECT_EQ(loop->director().frameCount(), 5u) << "the quit is seen before the next frame";
}

TEST(GameLoop, WithoutSleepingInTheBackgroundFramesGoOnForTheScript) {
    OrderApp app;
    std::string error;
    auto loop = engine::sdl::GameLoop::start(app, headless(64, 64), &error);
    ASSERT_TRUE(loop) << error;
    loop->events().enterBackground();
    loop->run(3);
    loop->events().enterForeground();
    EXPECT_EQ(app.calls.back(), "foreground");
    EXPECT_EQ(app.calls.at(app.calls.size() - 2), "background");
    EXPECT_EQ(loop->director().frameCount(), 3u);
}

}  // namespace
