// Start-up and the app lifecycle.
#include "GameApp.h"
#include "game_fixture.h"

class AppTest : public GameTest {
protected:
    // Keeps the four pause and resume events in trace order and drops the rest. The tests compare
    // whole lists, so a call too many, too few or out of order fails.
    std::vector<std::string> audioCalls() {
        std::vector<std::string> out;
        for (const auto& e : h.events()) {
            if (e.ev == "pause-music" || e.ev == "resume-music" || e.ev == "pause-effects" || e.ev == "resume-effects")
                out.push_back(e.ev);
        }
        return out;
    }
    GameApp app;
};

TEST_F(AppTest, LaunchSetsTheDesignViewAndRunsTheTitle) {
    struct Case { engine::Size frame; engine::Size visible; };
    // The view is 1024 units high and its width follows the frame, rounded up: 1080 x 1024 / 1920
    // = 576, while 1024 x 1024 / 768 = 1365.3 gives 1366.
    const Case cases[] = {{{1080, 1920}, {576, 1024}}, {{1536, 2048}, {768, 1024}}, {{1024, 768}, {1366, 1024}}};
    for (const auto& c : cases) {
        engine::testing::Harness local(c.frame);
        // A wrong design size is set first, so that the expected sizes can come only from the
        // launch and not from what the view held before.
        local.director().view()->setDesignResolution(100, 100, engine::ResolutionPolicy::ExactFit);
        EXPECT_TRUE(app.applicationDidFinishLaunching());
        EXPECT_EQ(local.director().getVisibleSize(), c.visible);
        ASSERT_NE(local.scene(), nullptr);
        EXPECT_EQ(local.scene()->className(), "HelloWorld");
    }
    app.initGLContextAttrs();
    const auto attrs = engine::View::glContextAttrs();
    EXPECT_EQ(attrs.depth, 24);
    EXPECT_EQ(attrs.stencil, 8);
    EXPECT_EQ(attrs.alpha, 8);
}

TEST_F(AppTest, BackgroundPausesAndForegroundResumesOnlyWithSoundOn) {
    struct Case { int music; std::vector<std::string> calls; };
    const Case cases[] = {
        {1, {"pause-music", "pause-effects", "resume-music", "resume-effects"}},
        {0, {}},
    };
    for (const auto& c : cases) {
        MUSIC = c.music;
        app.applicationDidFinishLaunching();
        h.step();
        // Drops whatever the launch itself traced; only what the background and the foreground
        // cause is compared.
        h.clearRecords();
        h.background();
        EXPECT_FALSE(h.director().isAnimating());
        const uint64_t frames = h.director().frameCount();
        h.step(30);
        EXPECT_EQ(h.director().frameCount(), frames) << "nothing runs in the background";
        h.foreground();
        EXPECT_TRUE(h.director().isAnimating());
        EXPECT_EQ(audioCalls(), c.calls) << "MUSIC " << c.music;
        // Looks at the state as well as the calls: with MUSIC 0 the list of calls is empty, yet
        // the music has to stand paused.
        EXPECT_EQ(h.audio().musicPaused, c.music == 0) << "sound switched off stays off";
    }
}

// Another app or a call takes the device's sound and gives it back: the
// music and the effects pause and go on, with sound on and the app in front
// only; back in front with the sound still taken, they wait for it.
TEST_F(AppTest, AudioFocusPausesAndResumesTheSoundOnlyWhileItIsOnAndInFront) {
    struct Case {
        const char* name;
        int music;
        std::vector<std::string> steps;  // "loss", "gain", "background", "foreground"
        std::vector<std::string> calls;
        bool pausedAtTheEnd;
    };
    const std::vector<std::string> pause{"pause-music", "pause-effects"}, resume{"resume-music", "resume-effects"};
    // Takes the first list by value, so pause itself stays unchanged for the next case that uses
    // it.
    auto cat = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // In the fourth case the background pauses, the loss adds nothing, the foreground must not
    // resume and the gain does: one pause pair and one resume pair remain.
    const Case cases[] = {
        {"a call comes and goes", 1, {"loss", "gain"}, cat(pause, resume), false},
        {"a loss told twice", 1, {"loss", "loss", "gain", "gain"}, cat(pause, resume), false},
        {"sound off", 0, {"loss", "gain", "background", "foreground"}, {}, true},
        {"lost in the background, back in front, given back", 1, {"background", "loss", "foreground", "gain"},
         cat(pause, resume), false},
        {"lost in front, to the background and back, still lost", 1, {"loss", "background", "foreground"}, pause,
         true},
        {"given back while in the background", 1, {"loss", "background", "gain", "foreground"}, cat(pause, resume),
         false},
    };
    // The cases share one app. The fifth ends with the sound still taken and the sixth expects a
    // fresh pause, so the launch has to forget a loss left over.
    for (const Case& c : cases) {
        MUSIC = c.music;
        app.applicationDidFinishLaunching();
        h.step();
        h.clearRecords();
        for (const std::string& step : c.steps) {
            // A step spelt otherwise matches none of these tests and does nothing, without an
            // error.
            if (step == "loss" || step == "gain") app.applicationAudioFocusChanged(step == "gain");
            if (step == "background") h.background();
            if (step == "foreground") h.foreground();
        }
        EXPECT_EQ(audioCalls(), c.calls) << c.name;
        if (c.music == 1) {
            EXPECT_EQ(h.audio().musicPaused, c.pausedAtTheEnd) << c.name;
        }
    }
    MUSIC = 1;
}
