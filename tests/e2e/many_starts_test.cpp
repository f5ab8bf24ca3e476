// The game program started many times side by side, each to the title and
// one tap on play, as a busy phone starts it: every start must have its
// sound. A fault of one start in a hundred (a race among the first threads
// of the process) shows here; one such start in the whole run fails it.
//
// The program runs without the sanitizers (GAME_BINARY is a release build
// of it): they change the timing of a start so much that the race it
// guards against all but vanishes.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "e2e_support.h"

namespace fs = std::filesystem;

namespace {

// At one start in a hundred, 1200 starts all pass once in 170,000 runs of
// the test; the fault it was written for lost 9 of them.
constexpr int kStarts = 1200;

class ManyStarts : public e2e::ScratchTest {
protected:
    ManyStarts() : ScratchTest("doctor-game-starts-") {}
};

TEST_F(ManyStarts, EveryStartSideBySideHasItsSound) {
    const fs::path script = dir_ / "start.script";
    std::ofstream(script) << "wait 0.3\ntap @playSprite\nwait 0.3\n";
    const std::string args = "--headless --size 144x256 --resources '" + std::string(RESOURCE_DIR) + "' --script '" +
                             script.string() + "'";

    std::vector<e2e::RunResult> runs(kStarts);
    std::atomic<int> next{0};
    std::vector<std::thread> side;
    for (unsigned t = 0; t < std::max(2u, std::thread::hardware_concurrency()); ++t) {
        side.emplace_back([&] {
            for (int i; (i = next++) < kStarts;) {
                const fs::path own = dir_ / std::to_string(i);
                fs::create_directories(own);
                runs[size_t(i)] = e2e::runProgram(GAME_BINARY, args, own);
                if (runs[size_t(i)].find({"\"ev\":\"missing\""}).empty()) fs::remove_all(own);
            }
        });
    }
    for (std::thread& t : side) t.join();

    int silent = 0, failed = 0;
    for (int i = 0; i < kStarts; ++i) {
        const e2e::RunResult& r = runs[size_t(i)];
        if (r.exitCode != 0 && failed++ == 0) {
            ADD_FAILURE() << "start " << i << " exited with " << r.exitCode << ": " << r.err;
        }
        const auto missing = r.find({"\"ev\":\"missing\""});
        if (!missing.empty() && silent++ == 0) {
            ADD_FAILURE() << "start " << i << " (in " << (dir_ / std::to_string(i)) << ") lost " << missing[0];
        }
        EXPECT_EQ(r.find({"\"ev\":\"effect\"", "\"file\":\"Button Tap.wav\""}).size(), 1u) << "start " << i;
    }
    EXPECT_EQ(silent, 0) << "of " << kStarts << " starts";
    EXPECT_EQ(failed, 0) << "of " << kStarts << " starts";
}

}  // namespace
