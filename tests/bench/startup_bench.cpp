// The whole program, headless: process start to the first presented frame
// (beside decoding the title's images alone, in this process, and beside the
// bare program doing the first frame's work), and the peak resident memory
// of a started game.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <SDL2/SDL_image.h>

#include "HelloWorld.h"
#include "child_process.h"
#include "phone.h"
#include "side_by_side.h"

namespace {

using bench::runProgram;

void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        if (!runProgram({DOCTOR_GAME, "--headless", "--script", FIRST_FRAME_SCRIPT})) {
            state.SkipWithError("the program failed");
            return;
        }
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);

// A second at the title in real time, so the peak of a started game is
// read while it runs.
// Seconds from starting `command` (through the shell) to the first line of
// its output that holds `marker`; the rest of the run, its exit included, is
// not timed. -1 when it never comes or the program fails.
double secondsUntilLine(const std::string& command, const char* marker) {
    const auto start = std::chrono::steady_clock::now();
    FILE* out = popen(command.c_str(), "r");
    if (!out) return -1;
    double seconds = -1;
    char line[4096];
    while (std::fgets(line, sizeof line, out)) {
        if (seconds < 0 && std::strstr(line, marker)) {
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    }
    return pclose(out) == 0 ? seconds : -1;
}

// Process start to the title's first frame on show, beside bare_first_frame
// decoding, uploading, drawing and presenting the same pictures: each side
// prints "presented" once its frame is presented and a pixel of it read
// back. Both run in the same environment, on the software renderer or, with
// the X server of DOCTOR_GL_DISPLAY, on opengles2 with batching on. The
// figure is the median of the rounds' ratios with its spread, and beside it
// the fastest game over the fastest bare program (_min), which the load of a
// shared machine disturbs least.
void BM_StartToFirstFrameBesideBare(benchmark::State& state, const char* driver) {
    std::string env = "env";
    if (std::strcmp(driver, "software") != 0) {
        const char* x = bench::Phone::glDisplay();
        if (!x) {
            state.SkipWithError("no X server for GL (DOCTOR_GL_DISPLAY)");
            return;
        }
        env += std::string(" DISPLAY=") + x + " SDL_RENDER_DRIVER=" + driver + " SDL_RENDER_BATCHING=1";
    }
    std::string bare = env + " '" BARE_FIRST_FRAME "' " + driver;
    {
        // Every picture the title loads for its first frame, the particles' too.
        bench::Phone phone;
        auto scene = HelloWorld::createScene();
        phone.director().textures().forEach([&](const engine::Texture& t) {
            if (!t.isPlaceholder()) bare += " '" RESOURCE_DIR "/" + t.name() + "'";
        });
    }
    const std::string game = env + " DOCTOR_DRAW_EVERY_FRAME=1 DOCTOR_SAY_PRESENTED=1 '" DOCTOR_GAME
                                   "' --headless --script '" FIRST_FRAME_SCRIPT "' 2>/dev/null";
    for (auto _ : state) {
        bench::reportRatio(state, "start_to_first_frame_per_bare",
                           bench::sideBySide(int(state.range(0)), [&] { return secondsUntilLine(game, "presented"); },
                                             [&] { return secondsUntilLine(bare + " 2>/dev/null", "presented"); }));
    }
}
BENCHMARK_CAPTURE(BM_StartToFirstFrameBesideBare, software, "software")->Arg(31)->Iterations(1);
BENCHMARK_CAPTURE(BM_StartToFirstFrameBesideBare, opengles2, "opengles2")->Arg(31)->Iterations(1);

void BM_StartedPeakMemory(benchmark::State& state) {
    double peak = 0;
    for (auto _ : state) {
        if (!runProgram({DOCTOR_GAME, "--headless", "--realtime", "--script", TITLE_SECOND_SCRIPT}, &peak)) {
            state.SkipWithError("the program failed");
            return;
        }
    }
    state.counters["peak_MB"] = peak / (1024 * 1024);
}
BENCHMARK(BM_StartedPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_DecodeTitleImagesAlone(benchmark::State& state) {
    bench::Phone phone;
    std::vector<std::string> images;
    {
        auto scene = HelloWorld::createScene();
        images = bench::imagesOf(*scene);
    }
    for (auto _ : state) {
        for (const std::string& name : images) {
            auto bytes = phone.director().files().read(name);
            if (!bytes) continue;
            SDL_FreeSurface(IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), int(bytes->size())), 1));
        }
    }
}
BENCHMARK(BM_DecodeTitleImagesAlone)->Unit(benchmark::kMillisecond);

// The headless demo without screenshots, which draws no frame, beside the
// same demo drawing every frame (DOCTOR_DRAW_EVERY_FRAME=1): the wall time
// of the second over the first, round by round.
void BM_DemoHeadlessDrawingEveryFrameVsNone(benchmark::State& state) {
    auto wallSeconds = [](bool drawEveryFrame) {
        setenv("DOCTOR_DRAW_EVERY_FRAME", drawEveryFrame ? "1" : "0", 1);
        const auto start = std::chrono::steady_clock::now();
        const bool ok = runProgram({DOCTOR_GAME, "--headless", "--demo"});
        unsetenv("DOCTOR_DRAW_EVERY_FRAME");
        return ok ? std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() : -1.0;
    };
    for (auto _ : state) {
        bench::reportRatio(state, "every_frame_per_none",
                           bench::sideBySide(int(state.range(0)), [&] { return wallSeconds(true); },
                                             [&] { return wallSeconds(false); }));
    }
}
BENCHMARK(BM_DemoHeadlessDrawingEveryFrameVsNone)->Arg(3)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
