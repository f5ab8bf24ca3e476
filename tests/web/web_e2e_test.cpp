// The browser version played in headless Chromium with real touch events:
// the same scripts and the same checks as the desktop program's end-to-end
// tests, every screen at its start against the desktop's references, and
// what only a page does (hidden and shown, sound after the first touch, the
// mouse as the finger).
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e_support.h"
#include "game_checks.h"

namespace fs = std::filesystem;
using e2e::RunResult;
using namespace e2e::game;

namespace {

// Scripts are in design units: the playthroughs run in a small window, which
// the software GPU fills quickly (a whole CSS pixel is 2.7 design units).
const std::string kSmall = "--size 288x512";

// The browser draws through SDL's GLES2 renderer, as the desktop's GLES2
// references were: a pixel matches within 8 per channel and up to 0.5% of the
// pixels may differ by more (measured here: at most 0.18%, the title's
// drifting bubbles).
const e2e::Tolerance kBrowserTolerance{8, 0.005};

class WebE2E : public e2e::ScratchTest {
protected:
    WebE2E() : ScratchTest("doctor-web-e2e-") {}
    RunResult play(const fs::path& script, const std::string& args = kSmall) {
        return e2e::runProgram(std::string("python3 '") + WEB_PLAYER + "' '" + WEB_SITE + "'",
                               args + " --script '" + script.string() + "'", dir_);
    }
    RunResult playText(const std::string& script, const std::string& args) {
        const fs::path s = dir_ / "test.script";
        std::ofstream(s) << script;
        return play(s, args);
    }
};

class WebLevelScript : public WebE2E, public ::testing::WithParamInterface<int> {};

TEST_P(WebLevelScript, PlaysTheLevelToItsEnd) {
    const int n = GetParam();
    expectLevelPlayed(play(fs::path(SCRIPT_DIR) / ("level" + std::to_string(n) + ".script")), n);
}

INSTANTIATE_TEST_SUITE_P(Levels, WebLevelScript, ::testing::Range(1, kLastLevel + 1),
                         [](const ::testing::TestParamInfo<int>& i) { return "Level" + std::to_string(i.param); });

TEST_F(WebE2E, WholeGameScriptPlaysEveryScreenAndButton) {
    expectWholeGamePlayed(play(fs::path(SCRIPT_DIR) / "game.script"));
}

TEST_F(WebE2E, EveryScreenAtItsStartLooksLikeTheDesktopsGles2Frame) {
    const RunResult r = playText(screensAtTheirStartScript(dir_), "--size 576x1024");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const auto& name : screenNames()) {
        e2e::expectCloseTo(dir_ / (name + ".png"),
                           fs::path(REFERENCE_DIR) / "game-opengles2-576x1024" / (name + ".png"), kBrowserTolerance);
    }
}

TEST_F(WebE2E, TheMouseIsTheFingerToo) {
    const RunResult r = play(fs::path(SCRIPT_DIR) / "level5.script", kSmall + " --mouse");
    expectLevelPlayed(r, 5);
}

// The page goes away and comes back twice in level 3: with sound on (music
// and effects pause and resume at once, no game time between), then with the
// sound switched off (nothing is touched). Each time the level stands as it
// was, the switch included, and then plays on to its popup.
TEST_F(WebE2E, HiddenAndShownInALevelKeepsItsProgressAndTheSoundSwitch) {
    const RunResult r = play(fs::path(SOURCE_DIR) / "hidden_mid_level.script");
    // With sound off at the end there is no finish sound to check.
    expectPlayedClean(r, 1, false);
    EXPECT_TRUE(inOrder(scenes(r), levelsInOrder(3, 4)));
    const auto dumps = r.find({"\"ev\":\"dump\""});
    ASSERT_EQ(dumps.size(), 4u);
    auto nodes = [](const std::string& dump) { return dump.substr(dump.find("\"nodes\"")); };
    EXPECT_EQ(nodes(dumps[0]), nodes(dumps[1])) << "the level changed while the page was away (sound on)";
    EXPECT_EQ(nodes(dumps[2]), nodes(dumps[3])) << "the level changed while the page was away (sound off)";
    EXPECT_NE(nodes(dumps[1]), nodes(dumps[2])) << "the level went on between the trips";

    // Sound on: pause and resume at the moment of hiding; sound off: no call at all.
    const auto paused = r.find({"\"ev\":\"pause-effects\""});
    ASSERT_EQ(paused.size(), 1u);
    EXPECT_NEAR(r.timeOf("\"ev\":\"pause-effects\""), std::atof(dumps[0].c_str() + 5), 1e-9);
    EXPECT_EQ(r.find({"\"ev\":\"resume-effects\""}).size(), 2u) << "the start, and the first trip back";
    const auto volumes = r.find({"\"ev\":\"effects-volume\""});
    ASSERT_FALSE(volumes.empty());
    EXPECT_NE(volumes.back().find("\"value\":0}"), std::string::npos) << "sound stayed off";
    size_t i2 = 0, i3 = 0;
    for (size_t i = 0, seen = 0; i < r.trace.size(); ++i) {
        if (r.trace[i].find("\"ev\":\"dump\"") == std::string::npos) continue;
        if (seen == 2) i2 = i;
        if (seen == 3) i3 = i;
        ++seen;
    }
    for (size_t i = i2; i < i3; ++i) {
        EXPECT_EQ(r.trace[i].find("\"ev\":\"resume-"), std::string::npos) << "sound came back while off: " << r.trace[i];
        EXPECT_EQ(r.trace[i].find("\"ev\":\"pause-"), std::string::npos) << r.trace[i];
    }
}

// Browsers hold sound back until the player touches the page; the first tap
// lets it out, the game's own music included.
TEST_F(WebE2E, SoundStartsOnTheFirstTouch) {
    const RunResult r = playText("wait 0.3\ntap @playSprite\nwait 0.5\n", kSmall);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto audio = r.find({"\"ev\":\"page\"", "\"audio\""});
    ASSERT_EQ(audio.size(), 2u) << "one change only";
    EXPECT_NE(audio[0].find("\"audio\":\"suspended\""), std::string::npos) << audio[0];
    EXPECT_NE(audio[1].find("\"audio\":\"running\""), std::string::npos) << audio[1];
    EXPECT_GE(std::atof(audio[1].c_str() + 5), 0.3) << "not before the touch";
    EXPECT_EQ(r.find({"\"ev\":\"music\"", "news_intro.mp3"}).size(), 1u);
}

struct Layout {
    int window[2] = {0, 0};
    int canvas[2] = {0, 0};
    int frame[2] = {0, 0};
};

// The page's layouts the driver wrote: at the start, and after --resize.
std::vector<Layout> layouts(const RunResult& r) {
    std::vector<Layout> out;
    for (const auto& l : r.find({"\"ev\":\"page\"", "\"window\""})) {
        Layout x;
        if (std::sscanf(l.c_str(), "{\"ev\":\"page\",\"window\":[%d,%d],\"canvas\":[%d,%d],\"frame\":[%d,%d]}",
                        &x.window[0], &x.window[1], &x.canvas[0], &x.canvas[1], &x.frame[0], &x.frame[1]) == 6)
            out.push_back(x);
    }
    return out;
}

// The canvas is the largest portrait box the window holds, of the window's
// shape from 9:16 to 3:4, else the nearer of them; the game's frame is that
// box, and follows it when the window changes. Touches land where they are
// aimed at either size.
TEST_F(WebE2E, TheCanvasIsTheLargestPortraitBoxInAnyWindow) {
    struct Row {
        const char* args;
        int canvas[2], resized[2], density;
    };
    const Row rows[] = {
        {"--size 960x640 --resize 400x900", {480, 640}, {400, 711}, 1},  // landscape: 3:4; then taller than 9:16
        {"--size 600x800 --resize 1200x1600", {600, 800}, {1200, 1600}, 1},
        // A high-density screen: the game's frame is the box in CSS pixels,
        // drawn at the screen's own pixels.
        {"--size 288x512 --resize 300x600 --density 2", {288, 512}, {300, 533}, 2},
    };
    for (const Row& row : rows) {
        const RunResult r = playText("wait 0.2\ntap @playSprite\nwait 1.1\nexpect-scene LevelScreen\n"
                                     "tap @levelCard1\nwait 0.6\nexpect-scene LevelScreen1\n", row.args);
        ASSERT_EQ(r.exitCode, 0) << row.args << ": " << r.err;
        const auto l = layouts(r);
        ASSERT_EQ(l.size(), 2u) << row.args;
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(l[0].canvas[k], row.canvas[k]) << row.args;
            EXPECT_EQ(l[0].frame[k], row.canvas[k] * row.density) << row.args << ": drawn at the screen's pixels";
            EXPECT_EQ(l[1].canvas[k], row.resized[k]) << row.args;
            EXPECT_EQ(l[1].frame[k], row.resized[k] * row.density) << row.args;
        }
        const std::string frame = "\"ev\":\"frame\",\"width\":" + std::to_string(row.resized[0]) +
                                  ",\"height\":" + std::to_string(row.resized[1]);
        EXPECT_EQ(r.find({frame}).size(), 1u) << row.args << ": the game took the new box as its frame";
    }
}

// On a slow line the bar grows with the download and is full when the title comes.
TEST_F(WebE2E, TheLoadingBarFillsAsTheGameDownloads) {
    const RunResult r = playText("wait 0.1\nexpect-scene HelloWorld\n", kSmall + " --download-rate 2000000");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = r.find({"\"ev\":\"page\"", "\"loading\""});
    ASSERT_EQ(lines.size(), 1u);
    std::vector<double> widths;
    for (size_t at = lines[0].find('[') + 1; at < lines[0].size() && lines[0][at] != ']';) {
        char* end = nullptr;
        widths.push_back(std::strtod(lines[0].c_str() + at, &end));
        at = size_t(end - lines[0].c_str());
        if (lines[0][at] == ',') ++at;
    }
    ASSERT_FALSE(widths.empty());
    EXPECT_TRUE(std::is_sorted(widths.begin(), widths.end())) << lines[0];
    EXPECT_EQ(widths.back(), 100) << lines[0];
    EXPECT_GE(std::count_if(widths.begin(), widths.end(), [](double w) { return w > 0 && w < 100; }), 3)
        << "the bar moved in steps: " << lines[0];
}

// The first visit leaves the whole game with the service worker: offline,
// the test server stopped, a reload plays a level to its popup.
TEST_F(WebE2E, AfterTheFirstVisitALevelPlaysOfflineToItsPopup) {
    const RunResult r = play(fs::path(SCRIPT_DIR) / "level1.script", kSmall + " --offline");
    expectLevelPlayed(r, 1);
    EXPECT_EQ(r.find({"\"ev\":\"page\",\"offline\":true,\"controlled\":true"}).size(), 1u) << r.err;
}

// The browser takes the WebGL context away in the middle of level 3 (sound
// switched off) and gives it back: the same run with the context kept is
// the yardstick. The frame after the restore is that run's frame, every
// trace line but the loss's own log lines is the same (the level's progress,
// the sound switch, the timers), no frame ran while it was away, and the
// level plays on to its popup by touch.
TEST_F(WebE2E, ALostWebGLContextComesBackWithTheSameFrameAndTheLevelPlaysOn) {
    const fs::path script = fs::path(SOURCE_DIR) / "context_lost_mid_level.script";
    std::ifstream in(script);
    int line = 0, dumpLine = 0;
    for (std::string text; std::getline(in, text) && !dumpLine;) {
        ++line;
        if (text == "dump") dumpLine = line;
    }
    ASSERT_GT(dumpLine, 0);
    const std::string at = " --context " + std::to_string(dumpLine);
    const RunResult kept = play(script, kSmall + at + ":keep --context-shot '" + (dir_ / "kept.png").string() + "'");
    const RunResult lost = play(script, kSmall + at + ":lose --context-shot '" + (dir_ / "lost.png").string() + "'");
    ASSERT_EQ(kept.exitCode, 0) << kept.err;
    ASSERT_EQ(lost.exitCode, 0) << lost.err;
    e2e::expectCloseTo(dir_ / "lost.png", dir_ / "kept.png", kBrowserTolerance);

    EXPECT_EQ(lost.find({"\"context\":\"lost and restored\""}).size(), 1u);
    EXPECT_EQ(lost.find({"the GPU is back"}).size(), 1u);
    auto game = [](const RunResult& r) {
        std::vector<std::string> out;
        for (const auto& l : r.trace) {
            if (l.find("\"ev\":\"page\"") == std::string::npos && l.find("the GPU") == std::string::npos)
                out.push_back(l);
        }
        return out;
    };
    EXPECT_EQ(game(lost), game(kept)) << "the game went otherwise after the context came back";
    expectPlayedClean(lost, 1, false);
    EXPECT_TRUE(inOrder(scenes(lost), levelsInOrder(3, 4)));
    const auto volumes = lost.find({"\"ev\":\"effects-volume\""});
    ASSERT_FALSE(volumes.empty());
    EXPECT_NE(volumes.back().find("\"value\":0}"), std::string::npos) << "sound stayed off";
}

// The first touch asks for full screen and then the portrait lock, once;
// where the browser refuses both, the game plays on.
TEST_F(WebE2E, FullScreenIsAskedOnTheFirstTouchAndRefusalPlaysOn) {
    const struct {
        const char* mode;
        const char* asks;
    } rows[] = {
        {"allow", "[\"request after 2 inputs\",\"lock portrait\"]"},
        {"refuse", "[\"request after 2 inputs\"]"},
    };
    for (const auto& row : rows) {
        const RunResult r = playText("wait 0.2\ntap @playSprite\nwait 1.1\nexpect-scene LevelScreen\n"
                                     "tap @levelCard1\nwait 0.6\nexpect-scene LevelScreen1\n",
                                     kSmall + " --fullscreen " + row.mode);
        ASSERT_EQ(r.exitCode, 0) << row.mode << ": " << r.err;
        const auto asks = r.find({"\"ev\":\"page\",\"fullscreen\""});
        ASSERT_EQ(asks.size(), 1u) << row.mode;
        EXPECT_NE(asks[0].find(std::string("\"fullscreen\":") + row.asks), std::string::npos)
            << row.mode << ": " << asks[0];
    }
}

}  // namespace
