// Random touch storms on every screen: taps, drags, long rubs, cancels,
// second fingers, background and foreground. Each stream is seeded; a
// failure prints its seed so the stream can be replayed with
// MONKEY_SEED=<seed>.
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "GameApp.h"
#include "HelloWorld.h"
#include "Levels.h"
#include "LevelScreen.h"
#include "engine/node.h"
#include "game_fixture.h"
#include "level_script.h"

namespace {

// Totals for one node tree at one moment. The storm keeps the largest of each over a screen's run,
// so nodes, actions or timers that pile up show as a peak past its limit.
struct Census {
    size_t nodes = 0, actions = 0, timers = 0;
};

// Adds n and its whole subtree to c. Nothing is reset here, so each reading needs a fresh Census.
void count(engine::Node& n, Census& c) {
    ++c.nodes;
    c.actions += n.numberOfRunningActions();
    c.timers += n.numberOfTimers();
    for (const auto& child : n.children()) count(*child, c);
}

struct Screen {
    const char* name;
    std::unique_ptr<engine::Scene> (*make)();
    const LevelInfo* level;  // null for the menus
};

std::vector<Screen> screens() {
    std::vector<Screen> out = {{"HelloWorld", &HelloWorld::createScene, nullptr},
                               {"LevelScreen", &LevelScreen::createScene, nullptr}};
    // The loop variable is a reference, so &level points into kLevels itself and not at a copy
    // that would be gone after the loop.
    for (const LevelInfo& level : kLevels) out.push_back({level.className, level.createScene, &level});
    return out;
}

class Monkey {
public:
    Monkey(engine::testing::Harness& h, uint32_t seed) : h_(h), rng_(seed) {}

    // A point worth touching: mostly the centre of some named node (the
    // tools, targets and buttons), sometimes anywhere, sometimes off screen.
    engine::Vec2 point() {
        const int kind = pick(10);
        // Kinds 0 to 5 aim at a named node, 6 to 8 anywhere on the screen and 9 at the wide area.
        // With no named node, kinds 0 to 5 fall through to the on-screen case.
        if (kind < 6) {
            std::vector<engine::Node*> named;
            collect(*h_.scene(), named);
            if (!named.empty()) {
                engine::Node* n = named[size_t(pick(int(named.size())))];
                // pick(41) - 20 runs from -20 to 20, so touches land around the centre as well as
                // on it.
                return h_.at(n->name(), {float(pick(41) - 20), float(pick(41) - 20)});
            }
        }
        if (kind < 9) return {float(pick(769)), float(pick(1025))};
        // x runs from -600 to 1399 and y from -700 to 1699, so some of these points still fall on
        // the screen.
        return {float(pick(2000) - 600), float(pick(2400) - 700)};
    }

    void event() {
        // Of twelve equal chances, taps and drags get three each and the rub, the cancel, the
        // second finger and the background trip one each. The two left over, 10 and 11, let time
        // pass without a touch.
        switch (pick(12)) {
        case 0: case 1: case 2: h_.tap(point()); break;
        case 3: case 4: case 5: h_.drag(point(), point(), 1 + pick(30)); break;
        case 6: h_.rub(point(), point(), 20 + pick(300)); break;
        case 7: {  // the system cancels a touch in the middle
            h_.down(point());
            h_.slide(point(), point(), 1 + pick(10));
            h_.cancel();
            break;
        }
        case 8: {  // a second finger comes and goes while the first drags
            // Kept because the first finger's slide must start where that finger went down; the
            // second finger's points are drawn afresh each time.
            const engine::Vec2 a = point();
            h_.down(a);
            h_.down(point(), 1);
            h_.move(point(), 1);
            h_.slide(a, point(), 5);
            h_.up(point(), 1);
            h_.up(point());
            break;
        }
        // pick(5) may be 0, which brings the app back with no frame in between.
        case 9: h_.background(); h_.step(pick(5)); h_.foreground(); break;
        // Waits 0.05 to 2 seconds, so that timers and actions get on between gestures.
        default: h_.advance(0.05 * (1 + pick(40))); break;
        }
    }

    // Gives 0 to n - 1, so n must be at least 1. Every choice draws from the one generator:
    // adding, dropping or reordering a call changes all that follows for the same seed.
    int pick(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng_)); }

private:
    // Lists parents before their children. The pointers own nothing and hold only while the tree
    // stays as it is, so point() uses them at once.
    void collect(engine::Node& n, std::vector<engine::Node*>& out) {
        if (!n.name().empty()) out.push_back(&n);
        for (const auto& c : n.children()) collect(*c, out);
    }

    engine::testing::Harness& h_;
    std::mt19937 rng_;
};

// Plays the part of a level's end-to-end script after its "# play" line on
// the harness's director, through the real script runner. Empty when the
// level plays to its end; else what went wrong.
std::string playThrough(engine::testing::Harness& h, int level) {
    std::string error;
    auto script = levelScript(level, &error);
    if (!script) return error;
    const int hostCalls = h.count("host", "text", "LoadingChartboost");
    h.run(createLevelScene(level));
    h.step();
    HarnessHost host(h);
    desktop::ScriptRunner runner(std::move(*script), host);
    for (int frame = 0; !runner.finished() && frame < 60 * 600; ++frame) {
        runner.beforeFrame();
        h.director().frame(engine::testing::Harness::kFrame);
        runner.afterFrame(engine::testing::Harness::kFrame);
    }
    if (runner.failed()) return runner.error();
    if (!runner.finished()) return "the script did not end";
    if (findLevel(level)->hasPopup && h.count("host", "text", "LoadingChartboost") != hostCalls + 1) {
        return "no completion popup";
    }
    return std::string();
}

uint32_t seedFromEnv(uint32_t fallback) {
    const char* s = std::getenv("MONKEY_SEED");
    return s ? uint32_t(std::strtoul(s, nullptr, 10)) : fallback;
}

}  // namespace

class MonkeyTest : public GameTest {
protected:
    GameApp app;  // background and foreground go through the real handlers
};

TEST_F(MonkeyTest, StormsLeaveEveryScreenSound) {
    const double kMinutesPerSeed = 30;
    const std::vector<uint32_t> seeds = std::getenv("MONKEY_SEED")
                                            ? std::vector<uint32_t>{seedFromEnv(0)}
                                            : std::vector<uint32_t>{1, 2, 3};
    const auto all = screens();
    for (uint32_t seed : seeds) {
        SCOPED_TRACE("replay with MONKEY_SEED=" + std::to_string(seed));
        // One generator serves all the screens of a seed, so what a screen gets depends on the
        // gestures drawn before it. A replay has to go through the screens from the first.
        Monkey monkey(h, seed);
        const double perScreen = kMinutesPerSeed * 60 / double(all.size());
        long events = 0;
        int replayed = 0;
        for (const auto& screen : all) {
            SCOPED_TRACE(screen.name);
            // Set for each screen, so none starts with the sound state the storm before it left.
            MUSIC = 1;
            h.run(screen.make());
            h.advance(1.2);
            Census peak;
            // The end is in the director's time, not in gestures or real time; the last gesture
            // may run past it.
            const double end = h.director().time() + perScreen;
            while (h.director().time() < end) {
                monkey.event();
                ++events;
                ASSERT_NE(h.scene(), nullptr);
                if (!h.director().isTransitioning()) {
                    // Counts whatever scene is on show. A gesture may have led to another screen,
                    // and its numbers then go into this screen's peak too.
                    Census now;
                    count(*h.scene(), now);
                    peak.nodes = std::max(peak.nodes, now.nodes);
                    peak.actions = std::max(peak.actions, now.actions);
                    peak.timers = std::max(peak.timers, now.timers);
                }
                ASSERT_LE(h.audio().loops.size(), 2u) << "looping effects pile up";
            }
            // A late gesture may have started a change of scene. This outlasts a one-second fade,
            // so the transition should be over when it is checked.
            h.advance(1.2);
            EXPECT_FALSE(h.director().isTransitioning());
            EXPECT_TRUE(h.director().isAnimating());
            EXPECT_LT(peak.nodes, 1500u);
            EXPECT_LT(peak.actions, 600u);
            EXPECT_LT(peak.timers, 64u);
            // A fresh build of the level still plays to its end afterwards.
            if (screen.level) {
                const std::string problem = playThrough(h, screen.level->number);
                EXPECT_EQ(problem, "");
                // Adds 1 for a level that played to its end. Menus have no level and never count,
                // so the total must equal the size of kLevels.
                replayed += problem.empty();
            }
        }
        std::printf("seed %u: %ld gestures survived over %.0f simulated minutes; %d levels played through after\n",
                    seed, events, kMinutesPerSeed, replayed);
        EXPECT_EQ(replayed, int(kLevels.size())) << "every level plays through after the storm";
    }
}
