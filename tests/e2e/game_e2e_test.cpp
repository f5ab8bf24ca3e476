// The game program run headless: each level's script to its popup and on,
// the whole game in one script, the built-in demo, and every screen at its
// start against reviewed references at a phone's and a tablet's size.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Levels.h"
#include "e2e_support.h"
#include "game_checks.h"
#include "heard_sound.h"

namespace fs = std::filesystem;
using e2e::RunResult;
using namespace e2e::game;

namespace {

// The scripts only use design units, so the playthroughs run on small frames:
// the software renderer's time is in the pixels, the game's in the logic.
const std::string kSmall = "--headless --size 144x256";

class GameE2E : public e2e::ScratchTest {
protected:
    GameE2E() : ScratchTest("doctor-game-e2e-") {}
    RunResult runScript(const std::string& file, const std::string& args = kSmall, const std::string& env = "") {
        return e2e::runProgram(GAME_BINARY, args + " --script '" + (fs::path(SCRIPT_DIR) / file).string() + "'", dir_,
                               env);
    }
    // `file` played for real on SDL's disk driver into `out`, without the
    // title's music, so that the clicks and the levels' sounds are all there
    // is to hear.
    RunResult runHeard(const std::string& file, const fs::path& out) {
        const fs::path resources = dir_ / "resources";
        fs::create_directories(resources);
        for (const auto& e : fs::directory_iterator(RESOURCE_DIR)) {
            if (e.path().filename() != "news_intro.mp3") fs::create_symlink(e.path(), resources / e.path().filename());
        }
        return runScript(file, kSmall + " --realtime --resources '" + resources.string() + "'",
                         "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + out.string() + "'");
    }
    RunResult runText(const std::string& script, const std::string& args) {
        const fs::path s = dir_ / "test.script";
        std::ofstream(s) << script;
        return e2e::runProgram(GAME_BINARY, args + " --script '" + s.string() + "'", dir_);
    }
};

// --- each level's script ---

class LevelScript : public GameE2E, public ::testing::WithParamInterface<int> {};

TEST_P(LevelScript, PlaysTheLevelToItsEnd) {
    const int n = GetParam();
    const RunResult r = runScript("level" + std::to_string(n) + ".script");
    expectLevelPlayed(r, n);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelScript, ::testing::Range(1, kLastLevel + 1),
                         [](const ::testing::TestParamInfo<int>& i) { return "Level" + std::to_string(i.param); });

// --- the whole game ---

TEST_F(GameE2E, WholeGameScriptPlaysEveryScreenAndButton) {
    const RunResult r = runScript("game.script");
    expectWholeGamePlayed(r);
}

// --- the demo, under the sanitizers of this build ---

TEST_F(GameE2E, DemoPlaysEveryLevelWithAShotAtEveryStep) {
    const fs::path shots = dir_ / "shots";
    fs::create_directories(shots);
    const RunResult r = e2e::runProgram(GAME_BINARY, kSmall + " --demo --shots '" + shots.string() + "'", dir_);
    expectPlayedClean(r, popups(), true);
    const auto entered = scenes(r);
    EXPECT_TRUE(inOrder(entered, levelsInOrder(1, kLastLevel)));
    EXPECT_EQ(entered.back(), kLevels.end()[-1].className);
    EXPECT_EQ(r.find({"\"ev\":\"replace\"", "\"name\":\"HelloWorld\""}).size(), 0u) << "the demo never goes home";
    // One picture after every command, numbered without a gap.
    size_t count = 0;
    for (const auto& e : fs::directory_iterator(shots)) count += e.path().extension() == ".png";
    EXPECT_GT(count, 200u);
    char last[16];
    std::snprintf(last, sizeof last, "%04zu.png", count);
    EXPECT_TRUE(fs::exists(shots / last)) << last;
}

// The pictures on show in a dump line: "name=image" of every visible node
// with an image, sorted.
std::vector<std::string> shownPictures(const std::string& dump) {
    std::vector<std::string> out;
    const std::string open = "{\"name\":\"";
    for (size_t at = dump.find(open); at != std::string::npos; at = dump.find(open, at + 1)) {
        const size_t end = dump.find('}', at);
        const std::string node = dump.substr(at, end - at);
        const size_t image = node.find("\"image\":\"");
        if (image == std::string::npos || node.find("\"visible\":true") == std::string::npos) continue;
        const size_t from = image + 9;
        out.push_back(node.substr(open.size(), node.find('"', open.size()) - open.size()) + "=" +
                      node.substr(from, node.find('"', from) - from));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Each level in the demo ends as its own script leaves it: no touch of the
// script is lost on the way in (a popup's ok, or the HUD's next button).
TEST_F(GameE2E, DemoLeavesEveryLevelAsItsOwnScriptDoes) {
    const RunResult demo = e2e::runProgram(GAME_BINARY, kSmall + " --demo", dir_);
    ASSERT_EQ(demo.exitCode, 0) << demo.err;
    const auto demoDumps = demo.find({"\"ev\":\"dump\""});
    ASSERT_EQ(demoDumps.size(), kLevels.size()) << "one dump a level";
    for (const LevelInfo& level : kLevels) {
        const RunResult alone = runScript("level" + std::to_string(level.number) + ".script");
        const auto dumps = alone.find({"\"ev\":\"dump\""});
        ASSERT_FALSE(dumps.empty()) << level.className;
        EXPECT_EQ(shownPictures(demoDumps[level.number - 1]), shownPictures(dumps.back())) << level.className;
    }
}

// --- what a level does after the player's touch went astray ---

double timeOfLine(const std::string& line) { return std::atof(line.c_str() + 5); }

// When the effect `id` was stopped (-1: never).
double stopOf(const RunResult& r, long id) {
    return r.timeOf("\"ev\":\"stop-effect\",\"id\":" + std::to_string(id) + "}");
}

TEST_F(GameE2E, ACancelledCreamRubsLoopEndsBeforeTheProbeIsPickedUp) {
    const RunResult r = runScript("cancelled_cream_rub.script");
    expectPlayedClean(r, 1, false);
    const auto rub = r.find({"\"file\":\"Mask.mp3\"", "\"loop\":true"});
    ASSERT_EQ(rub.size(), 1u);
    const double started = timeOfLine(rub[0]);
    // The probe's pick-up is the first click after the rub began.
    double probe = -1;
    for (const auto& l : r.find({"\"file\":\"Button Tap.wav\""})) {
        if (timeOfLine(l) > started) {
            probe = timeOfLine(l);
            break;
        }
    }
    ASSERT_GT(probe, started);
    const double stopped = stopOf(r, field(rub[0], "id"));
    EXPECT_GT(stopped, started);
    EXPECT_LT(stopped, probe) << "the loop outlived the cream step";
}

TEST_F(GameE2E, AnIceBagHeldPastItsUnlockEndsItsStepOnce) {
    const RunResult own = runScript("level3.script");
    const RunResult r = runScript("ice_bag_held_past_unlock.script");
    expectPlayedClean(r, 1, false);
    EXPECT_TRUE(inOrder(scenes(r), {"LevelScreen3", "LevelScreen4"}));
    const auto bells = [](const RunResult& run) { return run.find({"\"file\":\"Bell.mp3\""}).size(); };
    EXPECT_EQ(bells(r), bells(own)) << "a bell a step, as in the level's own play";
}

TEST_F(GameE2E, ALevelLeftInItsLastMomentDoesNotComplete) {
    const RunResult r = runScript("left_before_popup.script");
    expectPlayedClean(r, 0, false);
    EXPECT_EQ(r.find({"\"file\":\"Level_Finish.mp3\""}).size(), 0u);
    EXPECT_EQ(scenes(r).back(), "HelloWorld");
}

// --- what is heard ---

// The times of the effects that end their frame with the effects volume
// above 0: the mixer takes its next samples after the frame.
std::vector<double> audibleEffects(const RunResult& r) {
    std::vector<double> out;
    for (size_t i = 0; i < r.trace.size(); ++i) {
        if (r.trace[i].find("\"ev\":\"effect\"") == std::string::npos) continue;
        const double t = std::atof(r.trace[i].c_str() + 5);
        long volume = 1;
        for (size_t k = 0; k < r.trace.size() && std::atof(r.trace[k].c_str() + 5) <= t; ++k) {
            if (r.trace[k].find("\"ev\":\"effects-volume\"") != std::string::npos) volume = field(r.trace[k], "value");
        }
        if (volume > 0) out.push_back(t);
    }
    return out;
}

TEST_F(GameE2E, AfterSoundComesBackEveryClickIsHeardAtOnceAndNoneLater) {
    const fs::path out = dir_ / "heard.raw";
    const RunResult r = runHeard("sound_back_on.script", out);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<double> clicks = audibleEffects(r);
    ASSERT_EQ(clicks.size(), 8u) << "three before sound goes off, five after it is back";
    const std::vector<e2e::Burst> heard = e2e::bursts(e2e::slurp(out));
    ASSERT_FALSE(heard.empty()) << "nothing heard at all";

    std::string seen = "heard at";
    for (const e2e::Burst& b : heard) seen += " " + std::to_string(b.at);
    SCOPED_TRACE(seen);
    // The output runs on the wall clock; game time falls further behind it
    // at every slow frame (scene builds, more so on a busy machine). The
    // first click, before anything was paused, shows where the output
    // stands; each click heard shows it again for the next, due 1.3 s later.
    double lag = heard[0].at - clicks[0];
    EXPECT_NEAR(lag, 0, 0.5);
    size_t next = 0;
    for (double t : clicks) {
        size_t i = next;
        while (i < heard.size() && heard[i].at < t + lag - 0.15) ++i;
        if (i == heard.size() || heard[i].at > t + lag + 1.0) {
            ADD_FAILURE() << "the click at " << t << " s is not heard";
            continue;
        }
        for (size_t k = next; k < i; ++k) ADD_FAILURE() << "heard at " << heard[k].at << " s with no click";
        lag = heard[i].at - t;
        next = i + 1;
    }
    for (size_t k = next; k < heard.size(); ++k) ADD_FAILURE() << "heard at " << heard[k].at << " s after the last click";
    // Clicks held back and let out with a later one would add up.
    for (const e2e::Burst& b : heard) {
        EXPECT_LE(b.peak, heard[0].peak * 5 / 4) << "several clicks at once at " << b.at << " s";
    }
}

// A rub's loop is heard while its finger rubs, and not once the touch went
// without an end (cancelled, dropped by the background): each touch starts
// its own loop, and the output holds no more loud time than the rubs lasted,
// with a little for the device's buffer.
TEST_F(GameE2E, ARubsLoopIsHeardOnlyWhileItsTouchLasts) {
    const fs::path out = dir_ / "heard.raw";
    const RunResult r = runHeard("rub_touch_gone.script", out);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    int loops = 0;
    double rubbed = 0;
    for (size_t i = 0; i < r.trace.size(); ++i) {
        if (r.trace[i].find("\"file\":\"Mask.mp3\"") == std::string::npos) continue;
        ++loops;
        for (size_t k = i + 1; k < r.trace.size(); ++k) {
            const std::string& l = r.trace[k];
            if (l.find("touch cancelled") != std::string::npos || l.find("\"ev\":\"pause-effects\"") != std::string::npos ||
                l.find("\"text\":\"x==>") != std::string::npos) {
                rubbed += timeOfLine(l) - timeOfLine(r.trace[i]);
                break;
            }
        }
    }
    EXPECT_EQ(loops, 3) << "a loop for each touch that rubs";
    // The title's, the two next cards' and the third card's clicks come
    // first; the cotton's pick-up click comes with the first rub.
    const std::string raw = e2e::slurp(out);
    const std::vector<e2e::Burst> heard = e2e::bursts(raw);
    ASSERT_GT(heard.size(), 4u) << "the clicks before the level, then the rubs";
    const double loud = e2e::loudSeconds(raw, heard[3].at + 0.3);
    EXPECT_GT(loud, 0.1) << "the first rub is heard";
    EXPECT_LT(loud, rubbed + 0.15 * loops + 0.15) << "heard on after the finger went (rubbed " << rubbed << " s)";
}

// A level left while a step is still to end: the step runs on in the fade,
// and nothing of it is heard over the title. Each click before the replace
// is heard, the home button's last.
TEST_F(GameE2E, NothingOfALevelBeingLeftIsHeard) {
    const fs::path out = dir_ / "heard.raw";
    const RunResult r = runHeard("left_during_a_step.script", out);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const double left = r.timeOf("\"ev\":\"replace\",\"name\":\"HelloWorld\"");
    ASSERT_GT(left, 0);
    size_t asked = 0;
    for (const auto& l : r.find({"\"ev\":\"effect\""})) {
        if (timeOfLine(l) <= left) {
            ++asked;
        } else {
            ADD_FAILURE() << "asked for after the level left: " << l;
        }
    }
    std::string seen = "heard at";
    const std::vector<e2e::Burst> heard = e2e::bursts(e2e::slurp(out));
    for (const e2e::Burst& b : heard) seen += " " + std::to_string(b.at);
    EXPECT_EQ(heard.size(), asked) << seen;
}

// Headless frames are drawn only for screenshots. Drawing every frame
// instead changes nothing the game does, and nothing a screenshot shows:
// images decode while frames go undrawn, and a frame drawn after skipped
// ones has every picture whole.
TEST_F(GameE2E, DemoDoesTheSameAndShowsTheSameWithEveryFrameDrawn) {
    std::vector<std::string> traces[2];
    for (int everyFrame = 0; everyFrame < 2; ++everyFrame) {
        const fs::path shots = dir_ / ("shots" + std::to_string(everyFrame));
        fs::create_directories(shots);
        const RunResult r = e2e::runProgram(GAME_BINARY, kSmall + " --demo --shots '" + shots.string() + "'", dir_,
                                            "DOCTOR_DRAW_EVERY_FRAME=" + std::to_string(everyFrame));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        traces[everyFrame] = r.trace;
    }
    ASSERT_GT(traces[0].size(), 100u);
    EXPECT_EQ(traces[0], traces[1]) << "the game went otherwise with every frame drawn";
    size_t compared = 0;
    for (const auto& e : fs::directory_iterator(dir_ / "shots0")) {
        const fs::path other = dir_ / "shots1" / e.path().filename();
        ASSERT_TRUE(fs::exists(other)) << other;
        EXPECT_EQ(e2e::slurp(e.path()), e2e::slurp(other)) << e.path().filename() << " differs";
        ++compared;
    }
    EXPECT_GT(compared, 200u);
}

// --- every screen at its start ---

class GameScreenshots : public GameE2E, public ::testing::WithParamInterface<const char*> {};

TEST_P(GameScreenshots, EveryScreenAtItsStartMatchesItsReference) {
    const std::string size = GetParam();
    const std::string script = screensAtTheirStartScript(dir_);
    const RunResult r = runText(script, "--headless --size " + size);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Renderers pick the texels of a scaled picture each their own way, so
    // the GL run (SDL_RENDER_DRIVER named) has references of its own.
    const char* driver = std::getenv("SDL_RENDER_DRIVER");
    const std::string set = "game-" + (driver && *driver ? std::string(driver) + "-" : std::string()) + size;
    for (const auto& name : screenNames()) e2e::expectLooksLike(dir_ / (name + ".png"), set + "/" + name + ".png");
}

INSTANTIATE_TEST_SUITE_P(Sizes, GameScreenshots, ::testing::Values("576x1024", "768x1024"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             return i.param[0] == '5' ? std::string("Phone") : std::string("Tablet");
                         });

}  // namespace
