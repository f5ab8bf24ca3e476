// The frame loop every platform runs: start-up order, and frames stepped by
// an outside driver.
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/sdl/sdl_game_loop.h"

namespace {

// Notes each handler as it is called, with what the engine had at that time.
class OrderApp : public engine::Application {
public:
    // In order of arrival. A test may push entries of its own from a hook, which shows where that
    // hook falls among the handlers.
    std::vector<std::string> calls;

    void initGLContextAttrs() override {
        calls.push_back("attributes");
        engine::View::setGLContextAttrs({8, 8, 8, 8, 24, 8});
    }
    // Notes the frame size the director already has at launch, then runs a scene holding one
    // layer. FirstPicturesApp and loopWithARedSprite find that layer as the scene's first child,
    // so it has to stay first.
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

// The options these tests have in common. Each caller gets its own copy and sets its hooks on it
// before passing it to start.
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
    // Runs inside start, between the attributes and the launch. It captures app by reference and
    // writes to the same list as the handlers, so one comparison covers the whole order.
    o.beforeLaunch = [&](engine::Director& d) {
        app.calls.push_back(d.view() ? "director with a view" : "director without a view");
    };
    std::string error;
    auto loop = engine::sdl::GameLoop::start(app, std::move(o), &error);
    ASSERT_TRUE(loop) << error;
    // The whole list is compared, so a handler called twice or an extra one fails as surely as a
    // wrong order.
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
    // The answer decides whether the driver goes on: with one and two steps noted it is true, with
    // three it is false.
    o.afterFrame = [&](double dt) {
        steps.push_back(dt);
        return steps.size() < 3;
    };
    std::string error;
    auto loop = engine::sdl::GameLoop::start(app, std::move(o), &error);
    ASSERT_TRUE(loop) << error;
    // Counts only the steps that returned true. The third step runs its frame in full and then
    // returns false, so this ends at 2 while beforeFrame and the director both count 3.
    int frames = 0;
    while (loop->step()) ++frames;
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(before, 3);
    // The step lengths are compared exactly, as each is the same 1.0 / 60.0. The director's time
    // below is compared with a tolerance instead.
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

    // The quit is queued before run is called without a limit, so it is what ends that run. The
    // count staying at 5 shows that no frame slipped in first.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    loop->run();
    EXPECT_EQ(loop->director().frameCount(), 5u) << "the quit is seen before the next frame";
}

TEST(GameLoop, WithoutSleepingInTheBackgroundFramesGoOnForTheScript) {
    // Declared before the loop and so destroyed after it: the loop still calls this app's handlers
    // long after start has returned.
    OrderApp app;
    std::string error;
    auto loop = engine::sdl::GameLoop::start(app, headless(64, 64), &error);
    ASSERT_TRUE(loop) << error;
    // The app is told of the background before the three frames run, so the count of 3 below
    // consists of background frames alone.
    loop->events().enterBackground();
    loop->run(3);
    loop->events().enterForeground();
    EXPECT_EQ(app.calls.back(), "foreground");
    // With a single call noted, size() - 2 would wrap round to a huge index, which at() turns into
    // an exception rather than a stray read.
    EXPECT_EQ(app.calls.at(app.calls.size() - 2), "background");
    EXPECT_EQ(loop->director().frameCount(), 3u);
}

// The demo assets, each read noted; a file in `changed` reads as another
// file's bytes.
class NotedFiles : public engine::FileSource {
public:
    // The name is noted before the lookup, so the list holds what was asked for: a changed
    // demo_green.png is still noted under its own name, and a file that does not exist is noted as
    // well.
    std::optional<std::string> read(const std::string& name) override {
        reads.push_back(name);
        auto it = changed.find(name);
        return files_.read(it != changed.end() ? it->second : name);
    }
    std::vector<std::string> reads;
    // Maps the name asked for to the name really read. A test may fill it while the loop is
    // running, and the next read follows it.
    std::map<std::string, std::string> changed;

private:
    engine::DirectoryFiles files_{DEMO_ASSETS};
};

// Red and green pictures placed as it launches, asking for some of them,
// one it never places and one that does not exist before the display opens.
class FirstPicturesApp : public OrderApp {
public:
    // Has to be filled before start, which asks for the list ahead of the launch.
    std::vector<std::string> asked;
    std::vector<std::string> firstScreenPictures() const override { return asked; }
    bool applicationDidFinishLaunching() override {
        // The base class builds the scene and its layer, so it must run before the layer is looked
        // up below.
        OrderApp::applicationDidFinishLaunching();
        auto* director = engine::Director::getInstance();
        engine::Node* layer = director->runningScene()->children().front().get();
        const engine::Size visible = director->getVisibleSize();
        // The number is the share of the width, and it also picks the height: the star at 0.5 goes
        // to a fifth of the height, the other two to the middle. That keeps the star away from the
        // points the test samples.
        for (auto [image, x] : {std::pair{"demo_red.png", 0.25f}, {"demo_green.png", 0.75f}, {"demo_star.png", 0.5f}}) {
            auto* sprite = layer->addChild(engine::Sprite::create(image));
            sprite->setPosition(visible.width * x, visible.height * (x == 0.5f ? 0.2f : 0.5f));
        }
        return true;
    }
};

TEST(GameLoop, TheFirstScreensPicturesDecodeWhileTheDisplayOpensAndShowTheirFilesAsTheScreenReadsThem) {
    // demo_green.png is changed for demo_blue.png once the display is open:
    // the screen shows blue, what its file holds when the screen is built.
    auto firstFrame = [](std::vector<std::string> asked, std::vector<std::string>* readsBeforeLaunch) {
        FirstPicturesApp app;
        app.asked = std::move(asked);
        auto files = std::make_unique<NotedFiles>();
        // Taken before the files move into the options, so the hook below can still reach them
        // once the loop owns them.
        NotedFiles& noted = *files;
        auto o = headless(144, 256);
        o.files = std::move(files);
        // Headless frames are otherwise not drawn as they pass, and the pixels are read straight
        // after run.
        o.drawEveryFrame = true;
        // Copies the list of reads before the launch adds its own, then changes the green file.
        // What was decoded early for demo_green.png is stale from here on, and the finished frame
        // shows whether it was used all the same.
        o.beforeLaunch = [&](engine::Director&) {
            if (readsBeforeLaunch) *readsBeforeLaunch = noted.reads;
            noted.changed["demo_green.png"] = "demo_blue.png";
        };
        std::string error;
        auto loop = engine::sdl::GameLoop::start(app, std::move(o), &error);
        EXPECT_TRUE(loop) << error;
        // An ASSERT returns nothing from its function, so it cannot stand in a lambda that returns
        // a string. The failed EXPECT has already marked the test.
        if (!loop) return std::string();
        loop->run(1);
        SDL_Surface* s = loop->display().readPixels();
        std::string pixels(static_cast<const char*>(s->pixels), size_t(s->pitch) * size_t(s->h));
        // Takes shares of the frame's width and height: in a 144 x 256 frame, (0.75, 0.5) is
        // column 108 of row 128.
        auto at = [&](float x, float y) { return static_cast<const Uint8*>(s->pixels) + int(y * s->h) * s->pitch + int(x * s->w) * 4; };
        EXPECT_GT(at(0.25f, 0.5f)[0], 150) << "red";
        const Uint8* blue = at(0.75f, 0.5f);
        EXPECT_TRUE(blue[2] > 150 && blue[1] < 100) << "the green file's new bytes: " << int(blue[0]) << " "
                                                    << int(blue[1]) << " " << int(blue[2]);
        SDL_FreeSurface(s);
        return pixels;
    };
    std::vector<std::string> early;
    const std::string asked =
        firstFrame({"demo_red.png", "demo_green.png", "demo_pad.png", "no_such.png"}, &early);
    EXPECT_EQ(early, (std::vector<std::string>{"demo_red.png", "demo_green.png", "demo_pad.png", "no_such.png"}))
        << "read and sent to the decoders before the application launched, nothing else read yet";
    // Compared inside EXPECT_TRUE so that a failure does not print two frames of raw bytes, 144 *
    // 256 * 4 = 147,456 each when rows have no padding.
    EXPECT_TRUE(asked == firstFrame({}, nullptr)) << "the same frame as a start that asked for nothing";
}

// The red of demo_red.png where it covers the frame's centre, as the saved
// frame shows it; black where nothing was drawn.
bool centreIsRed(SDL_Surface* s) {
    // Expects four bytes a pixel with red first. In a 64 x 64 frame the centre is column 32 of row
    // 32.
    const auto* p = static_cast<const Uint8*>(s->pixels) + (s->h / 2) * s->pitch + (s->w / 2) * 4;
    return p[0] > 150 && p[1] < 100 && p[2] < 100;
}

// Gives back null when the start fails, so callers must check. The sprite is added after the
// launch and before any frame has run, and app has to outlive the loop returned.
std::unique_ptr<engine::sdl::GameLoop> loopWithARedSprite(OrderApp& app, bool drawEveryFrame) {
    auto o = headless(64, 64);
    o.drawEveryFrame = drawEveryFrame;
    std::string error;
    auto loop = engine::sdl::GameLoop::start(app, std::move(o), &error);
    if (!loop) return nullptr;
    engine::Node* layer = loop->director().runningScene()->children().front().get();
    const engine::Size visible = loop->director().getVisibleSize();
    auto* red = layer->addChild(engine::Sprite::create("demo_red.png"));
    red->setPosition(visible.width / 2, visible.height / 2);
    // The 64-pixel frame stands for 1024 design units of height, a sixteenth of a pixel each, so
    // at scale 8 the picture shows at half its own size and covers the centre well.
    red->setScale(8);
    return loop;
}

TEST(GameLoop, HeadlessFramesAreDrawnOnlyForTheFramesSaved) {
    const std::string shot = testing::TempDir() + "game_loop_saved_frame.png";
    for (bool drawEveryFrame : {false, true}) {
        OrderApp app;
        auto loop = loopWithARedSprite(app, drawEveryFrame);
        ASSERT_TRUE(loop);
        loop->run(3);
        SDL_Surface* passed = loop->display().readPixels();
        ASSERT_TRUE(passed);
        // One comparison serves both rounds: the centre must be red when every frame is drawn and
        // must not be when none is.
        EXPECT_EQ(centreIsRed(passed), drawEveryFrame) << "frames drawn as they pass: " << drawEveryFrame;
        SDL_FreeSurface(passed);

        std::string error;
        ASSERT_TRUE(loop->saveFrame(shot, &error)) << error;
        SDL_Surface* saved = IMG_Load(shot.c_str());
        ASSERT_TRUE(saved) << shot;
        // A loaded PNG comes in a pixel format of its own choosing, while centreIsRed reads fixed
        // byte positions, so it is converted to RGBA byte order first.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(saved, SDL_PIXELFORMAT_RGBA32, 0);
        EXPECT_TRUE(centreIsRed(rgba)) << "a saved frame is drawn whatever the frames before";
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(saved);
    }
    std::remove(shot.c_str());
}

}  // namespace
