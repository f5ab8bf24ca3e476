// Peak memory as a phone holds it: the game draws every frame (headless
// frames are otherwise drawn only for screenshots), on the software renderer
// or on SDL's GLES2 one under the X server of DOCTOR_GL_DISPLAY.
//
// - the whole demo's peak;
// - each level's peak, its end-to-end script from the title up to the
//   level's last dump (the level played, not yet left for the next), beside
//   the bare SDL2 program bare_first_frame holding the pictures the level's
//   scene shows (a texture each, drawn once); the two take turns round by
//   round, and the figure is the median of the rounds' ratios with the
//   lowest and highest beside it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Levels.h"
#include "child_process.h"
#include "phone.h"
#include "side_by_side.h"

namespace {

constexpr double kMB = 1024 * 1024;

// What the game's environment needs to draw every frame on `driver`; false
// (and the benchmark skipped) when a GL driver has no X server to draw on.
bool drawingEnvironment(benchmark::State& state, const char* driver, std::vector<std::string>& env) {
    env = {"DOCTOR_DRAW_EVERY_FRAME=1", "SDL_AUDIODRIVER=dummy"};
    if (std::strcmp(driver, "software") == 0) return true;
    const char* x = bench::Phone::glDisplay();
    if (!x) {
        state.SkipWithError("no X server for GL (DOCTOR_GL_DISPLAY)");
        return false;
    }
    env.push_back(std::string("DISPLAY=") + x);
    env.push_back(std::string("SDL_RENDER_DRIVER=") + driver);
    env.push_back("SDL_RENDER_BATCHING=1");
    return true;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_DemoPeakMemory(benchmark::State& state, const char* driver) {
    std::vector<std::string> env;
    if (!drawingEnvironment(state, driver, env)) return;
    double peak = 0;
    for (auto _ : state) {
        if (!bench::runProgram({DOCTOR_GAME, "--headless", "--demo"}, &peak, env)) {
            state.SkipWithError("the demo failed");
            return;
        }
    }
    state.counters["peak_MB"] = peak / kMB;
}
BENCHMARK_CAPTURE(BM_DemoPeakMemory, software, "software")->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_DemoPeakMemory, opengles2, "opengles2")->Unit(benchmark::kSecond)->Iterations(1);

// The level's script up to its last dump, in a file of its own; empty when
// the script cannot be read or has no dump.
std::string playedScript(int level) {
    std::ifstream in(std::string(E2E_DIR "/level") + std::to_string(level) + ".script");
    std::string line, kept, upToDump;
    while (std::getline(in, line)) {
        kept += line + "\n";
        if (line == "dump") upToDump = kept;
    }
    if (upToDump.empty()) return {};
    char path[] = "/tmp/doctor-level-played-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return {};
    const bool written = write(fd, upToDump.data(), upToDump.size()) == ssize_t(upToDump.size());
    close(fd);
    return written ? path : std::string();
}

// The bare program's peak in bytes, holding `images` on `driver`; -1 when
// it fails.
double barePeak(const char* driver, const std::vector<std::string>& env, const std::vector<std::string>& images) {
    std::string command = "env";
    for (const std::string& e : env) command += " '" + e + "'";
    command += std::string(" '" BARE_FIRST_FRAME "' ") + driver;
    for (const std::string& name : images) command += " '" RESOURCE_DIR "/" + name + "'";
    FILE* out = popen((command + " 2>/dev/null").c_str(), "r");
    if (!out) return -1;
    double peak = -1;
    char line[256];
    while (std::fgets(line, sizeof line, out)) {
        long kB = 0;
        if (std::sscanf(line, "peak_kB %ld", &kB) == 1) peak = double(kB) * 1024;
    }
    return pclose(out) == 0 ? peak : -1;
}

void BM_LevelPeakMemoryBesideBare(benchmark::State& state, const LevelInfo* level, const char* driver) {
    std::vector<std::string> env;
    if (!drawingEnvironment(state, driver, env)) return;
    std::vector<std::string> images;
    {
        bench::Phone names;
        images = bench::imagesOf(*level->createScene());
    }
    const std::string script = playedScript(level->number);
    if (script.empty()) {
        state.SkipWithError("no script with a dump for this level");
        return;
    }
    std::vector<double> games, bares;
    auto game = [&] {
        double peak = 0;
        if (!bench::runProgram({DOCTOR_GAME, "--headless", "--script", script}, &peak, env)) return -1.0;
        games.push_back(peak);
        return peak;
    };
    auto bare = [&] {
        const double peak = barePeak(driver, env, images);
        if (peak > 0) bares.push_back(peak);
        return peak;
    };
    for (auto _ : state) {
        bench::reportRatio(state, "peak_per_bare", bench::sideBySide(int(state.range(0)), game, bare));
    }
    unlink(script.c_str());
    state.counters["game_MB"] = median(games) / kMB;
    state.counters["bare_MB"] = median(bares) / kMB;
}

const bool registered = [] {
    for (const LevelInfo& level : kLevels) {
        for (const char* driver : {"software", "opengles2"}) {
            const std::string name =
                "BM_LevelPeakMemoryBesideBare/Level" + std::to_string(level.number) + "/" + driver;
            benchmark::RegisterBenchmark(name.c_str(), BM_LevelPeakMemoryBesideBare, &level, driver)
                ->Arg(3)
                ->Iterations(1)
                ->Unit(benchmark::kSecond);
        }
    }
    return true;
}();

}  // namespace
