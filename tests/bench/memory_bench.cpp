// Peak memory as a phone holds it: the game draws every frame (headless
// frames are otherwise drawn only for screenshots), on the software renderer
// or on SDL's GLES2 one under the X server of DOCTOR_GL_DISPLAY.
//
// - the whole demo's peak;
// - each level's peak while it is up, its end-to-end script played from the
//   title to the level's last dump, the high-water mark started again when
//   the level's screen is up (the trace says when), beside the bare SDL2
//   program bare_first_frame holding the pictures the level shows (a
//   texture each, drawn once); and beside it the peak of the fade into the
//   level, both screens held. The two programs take turns round by round,
//   and each figure is the median of the rounds' ratios with the lowest and
//   highest beside it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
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

// The level's script up to its last dump, in a file of its own, with one
// dump more once the level's screen is up (the line after the script's
// check that it is; the play below it starts well after the fade); empty
// when the script cannot be read or has neither.
std::string playedScript(const LevelInfo& level) {
    std::ifstream in(std::string(E2E_DIR "/level") + std::to_string(level.number) + ".script");
    const std::string levelUp = std::string("expect-scene ") + level.className;
    std::string line, kept, upToDump;
    bool marked = false;
    while (std::getline(in, line)) {
        kept += line + "\n";
        if (line == levelUp && !marked) {
            kept += "dump\n";
            marked = true;
        } else if (line == "dump") {
            upToDump = kept;
        }
    }
    if (upToDump.empty() || !marked) return {};
    char path[] = "/tmp/doctor-level-played-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return {};
    const bool written = write(fd, upToDump.data(), upToDump.size()) == ssize_t(upToDump.size());
    close(fd);
    return written ? path : std::string();
}

// The bare program's peak in bytes, holding `images` on `driver`; -1 when
// it fails.
double barePeak(const char* driver, const std::vector<std::string>& env, const std::set<std::string>& images) {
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

// The number after `"key":` in a trace line, or -1.
double traceNumber(const std::string& line, const char* key) {
    const std::string quoted = std::string("\"") + key + "\":";
    const size_t at = line.find(quoted);
    return at == std::string::npos ? -1 : std::atof(line.c_str() + at + quoted.size());
}

// The pictures a dump's nodes show.
void addImagesOfDump(const std::string& line, std::set<std::string>& images) {
    const std::string key = "\"image\":\"";
    for (size_t at = line.find(key); at != std::string::npos; at = line.find(key, at)) {
        at += key.size();
        const size_t end = line.find('"', at);
        if (end == std::string::npos) return;
        if (end > at) images.insert(line.substr(at, end - at));
    }
}

// One play of a level's script, its peaks taken apart by its trace: the
// way in (title and level select), the fade into the level (both screens
// held; from the level's scene entering to the dump once it is up), and the
// level up (from that dump to its last).
struct LevelPlay {
    double wayIn = -1, fade = -1, level = -1;
    std::string lastDump;
    const char* failure = nullptr;

    double whole() const { return std::max({wayIn, fade, level}); }
};

LevelPlay playLevel(const LevelInfo& level, const std::string& script, const std::vector<std::string>& env) {
    LevelPlay play;
    const std::string entered = std::string("\"ev\":\"scene\",\"name\":\"") + level.className + "\"";
    const std::string asked = std::string("\"ev\":\"replace\",\"name\":\"") + level.className + "\"";
    double fadeEnds = -1;
    enum { WayIn, Fade, Up } part = WayIn;
    auto onLine = [&](pid_t pid, const std::string& line) {
        if (play.failure) return;
        const bool dump = line.find("\"ev\":\"dump\"") != std::string::npos;
        if (part == WayIn && line.find(asked) != std::string::npos) {
            fadeEnds = traceNumber(line, "t") + traceNumber(line, "fade");
        } else if (part == WayIn && line.find(entered) != std::string::npos) {
            play.wayIn = bench::residentPeak(pid);
            if (!bench::restartResidentPeak(pid)) play.failure = "cannot restart the peak (clear_refs)";
            part = Fade;
        } else if (part == Fade && dump) {
            if (traceNumber(line, "t") < fadeEnds) play.failure = "the level's first dump came inside its fade";
            play.fade = bench::residentPeak(pid);
            bench::restartResidentPeak(pid);
            part = Up;
        } else if (part == Up && dump) {
            play.level = bench::residentPeak(pid);
            play.lastDump = line;
        }
    };
    const bool ran = bench::runProgramReading(
        {DOCTOR_GAME, "--headless", "--script", script, "--trace", bench::kLinesPath}, env, onLine);
    if (!play.failure && !ran) play.failure = "the level's script failed";
    if (!play.failure && play.level < 0) play.failure = "the trace never showed the level up";
    return play;
}

void BM_LevelPeakMemoryBesideBare(benchmark::State& state, const LevelInfo* level, const char* driver) {
    std::vector<std::string> env;
    if (!drawingEnvironment(state, driver, env)) return;
    // The bare program holds every picture the level's scene is built with
    // and those its last dump shows (a completion popup's, say).
    std::set<std::string> images;
    {
        bench::Phone names;
        for (const std::string& name : bench::imagesOf(*level->createScene())) images.insert(name);
    }
    const std::string script = playedScript(*level);
    if (script.empty()) {
        state.SkipWithError("no script with a dump and the level's expect-scene");
        return;
    }
    std::vector<double> levels, fades, wholes, bares, levelRatios, fadeRatios;
    LevelPlay play;
    double bare = -1;
    const char* failure = nullptr;
    auto game = [&] {
        play = playLevel(*level, script, env);
        if (play.failure) {
            failure = play.failure;
            return;
        }
        addImagesOfDump(play.lastDump, images);
        levels.push_back(play.level);
        fades.push_back(play.fade);
        wholes.push_back(play.whole());
    };
    auto measureBare = [&] {
        bare = barePeak(driver, env, images);
        if (bare > 0) bares.push_back(bare);
    };
    auto roundDone = [&] {
        if (play.failure || bare <= 0) return;
        levelRatios.push_back(play.level / bare);
        fadeRatios.push_back(play.fade / bare);
    };
    for (auto _ : state) bench::alternate(int(state.range(0)), game, measureBare, roundDone);
    unlink(script.c_str());
    if (failure) {
        state.SkipWithError(failure);
        return;
    }
    bench::reportRatio(state, "peak_per_bare", bench::spreadOf(levelRatios));
    bench::reportRatio(state, "fade_per_bare", bench::spreadOf(fadeRatios));
    state.counters["level_MB"] = median(levels) / kMB;
    state.counters["fade_MB"] = median(fades) / kMB;
    state.counters["run_MB"] = median(wholes) / kMB;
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
