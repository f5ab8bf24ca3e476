// Building each screen with an empty texture cache, its images decoded on
// worker threads as the program does: the main thread's share (what the
// frame the build falls in pays), and the build until every image is on its
// page (the earliest the screen could be drawn). Beside them the same build
// decoding on the spot, and decoding the same PNG files alone, one after
// another.
#include <benchmark/benchmark.h>

#include <SDL2/SDL_image.h>

#include "phone.h"

namespace {

using bench::Phone;
using bench::Screen;

void awaitEveryImage(Phone& phone) {
    phone.director().textures().forEach([](const engine::Texture& t) { t.awaitPixels(); });
}

// The scene and its images go outside the timing: only building counts.
template <class Measured>
void coldBuilds(benchmark::State& state, Phone& phone, Measured measured) {
    for (auto _ : state) {
        std::unique_ptr<engine::Scene> scene = measured();
        state.PauseTiming();
        awaitEveryImage(phone);
        scene.reset();
        phone.director().textures().removeUnused();
        state.ResumeTiming();
    }
}

void mainThreadShare(benchmark::State& state, const Screen* screen) {
    Phone phone;
    coldBuilds(state, phone, [&] { return screen->build(); });
}

void untilEveryImageIsUp(benchmark::State& state, const Screen* screen) {
    Phone phone;
    coldBuilds(state, phone, [&] {
        auto scene = screen->build();
        awaitEveryImage(phone);
        return scene;
    });
}

void decodingOnTheSpot(benchmark::State& state, const Screen* screen) {
    Phone::Options spot;
    spot.decodeInBackground = false;
    Phone phone(spot);
    coldBuilds(state, phone, [&] { return screen->build(); });
}

void decodeAlone(benchmark::State& state, const Screen* screen) {
    Phone phone;
    std::vector<std::string> images;
    {
        auto scene = screen->build();
        images = bench::imagesOf(*scene);
    }
    for (auto _ : state) {
        for (const std::string& name : images) {
            auto bytes = phone.director().files().read(name);
            if (!bytes) continue;
            SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), int(bytes->size())), 1);
            benchmark::DoNotOptimize(s);
            SDL_FreeSurface(s);
        }
    }
    state.counters["images"] = double(images.size());
}

const bool registered = [] {
    for (const Screen& s : bench::screens()) {
        const std::string n = s.name;
        benchmark::RegisterBenchmark(("ColdMainThread/" + n).c_str(), mainThreadShare, &s)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ColdUntilDrawable/" + n).c_str(), untilEveryImageIsUp, &s)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ColdOnTheSpot/" + n).c_str(), decodingOnTheSpot, &s)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("DecodeAlone/" + n).c_str(), decodeAlone, &s)->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
