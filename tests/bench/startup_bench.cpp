// The whole program, headless: process start to the first presented frame
// (beside decoding the title's images alone, in this process), and the peak
// resident memory of the demo.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <SDL2/SDL_image.h>

#include "HelloWorld.h"
#include "phone.h"

extern char** environ;

namespace {

// Runs the program to its end; gives its peak resident set in bytes, or -1.
double runProgram(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return double(usage.ru_maxrss) * 1024;
}

void BM_StartToFirstFrame(benchmark::State& state) {
    double rss = 0;
    for (auto _ : state) {
        rss = runProgram({DOCTOR_GAME, "--headless", "--script", FIRST_FRAME_SCRIPT});
        if (rss < 0) {
            state.SkipWithError("the program failed");
            return;
        }
    }
    state.counters["peak_MB"] = rss / (1024 * 1024);
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);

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

void BM_DemoPeakMemory(benchmark::State& state) {
    double rss = 0;
    for (auto _ : state) rss = runProgram({DOCTOR_GAME, "--headless", "--demo"});
    if (rss < 0) {
        state.SkipWithError("the demo failed");
        return;
    }
    state.counters["peak_MB"] = rss / (1024 * 1024);
}
BENCHMARK(BM_DemoPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
