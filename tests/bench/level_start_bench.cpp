// A new screen's start on SDL's GLES2 renderer, as a phone draws: the
// longest frame from the tap that builds the screen to the end of its fade,
// against a bare SDL2 program (bare_upload) putting the same pictures on a
// page; the two side by side, round by round. Every frame of the fade must
// be drawn. Needs the X server of DOCTOR_GL_DISPLAY (the bench target and
// ./test start one).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "HelloWorld.h"
#include "LevelScreen.h"
#include "Levels.h"
#include "phone.h"
#include "side_by_side.h"

namespace {

using SceneMaker = std::function<std::unique_ptr<engine::Scene>()>;

struct Start {
    SceneMaker from, to;
    float fade;
};

double milliseconds(Uint64 from, Uint64 to) { return double(to - from) * 1000.0 / double(SDL_GetPerformanceFrequency()); }

// Where a frame of a screen's start spends its time, in ms: building the
// new screen (the tap's frame only), the update with the pictures it takes
// in, the draw (the walk, waiting for pictures, queueing the draw calls)
// and the present (where the GL driver draws the frame).
struct FrameParts {
    double build = 0, update = 0, draw = 0, present = 0;
    double total() const { return build + update + draw + present; }
};

// Every frame from the one that builds `s.to` to the end of its fade; empty
// when a frame of the fade drew nothing. `before`, if given, gets the last
// frame of `s.from` before the tap.
std::vector<FrameParts> startFrames(const Start& s, FrameParts* before = nullptr) {
    bench::Phone::Options o;
    o.renderDriver = "opengles2";
    bench::Phone phone(o);
    engine::Director& d = phone.director();
    d.runWithScene(s.from());
    for (int i = 0; i < 59; ++i) {
        d.frame(1 / 60.0f);
        phone.display().present();
    }
    // The director's own frame, its draw taken out to be timed apart.
    d.setDrawEnabled(false);
    std::vector<FrameParts> out;
    const int frames = int(s.fade * 60) + 2;
    for (int i = -1; i < frames; ++i) {
        FrameParts f;
        Uint64 t = SDL_GetPerformanceCounter();
        auto lap = [&t] {
            const Uint64 now = SDL_GetPerformanceCounter();
            const double ms = milliseconds(t, now);
            t = now;
            return ms;
        };
        // The tap's frame: the screen is built in it, as a touch handler does.
        if (i == 0) {
            d.replaceScene(s.to(), s.fade);
            f.build = lap();
        }
        d.frame(1 / 60.0f);
        f.update = lap();
        d.draw();
        f.draw = lap();
        const bool drawn = phone.renderer().drawCallsLastFrame() > 0;
        phone.display().present();
        f.present = lap();
        if (!drawn) return {};
        if (i < 0) {
            if (before) *before = f;
        } else {
            out.push_back(f);
        }
    }
    return out;
}

// The longest frame, in ms, from the one that builds `s.to` to the end of
// its fade; -1 when a frame of the fade drew nothing.
double longestStartFrame(const Start& s) {
    double longest = -1;
    for (const FrameParts& f : startFrames(s)) longest = std::max(longest, f.total());
    return longest;
}

// The bare program's upload of the pictures the new screen shows, in ms.
double bareUpload(const std::vector<std::string>& images) {
    std::string command = "'" BARE_UPLOAD "' opengles2";
    for (const std::string& name : images) command += " '" RESOURCE_DIR "/" + name + "'";
    FILE* out = popen(command.c_str(), "r");
    if (!out) return -1;
    double ms = -1;
    if (std::fscanf(out, "%lf", &ms) != 1) ms = -1;
    return pclose(out) == 0 ? ms : -1;
}

// The pictures `s.to` shows; false (the benchmark skipped) without an X
// server for GL.
bool imagesToStart(benchmark::State& state, const Start& s, std::vector<std::string>& images) {
    if (!bench::Phone::glDisplay()) {
        state.SkipWithError("no X server for GL (DOCTOR_GL_DISPLAY)");
        return false;
    }
    bench::Phone names;
    images = bench::imagesOf(*s.to());
    return true;
}

void BM_Gles2ScreenStartLongestFrame(benchmark::State& state, Start s) {
    std::vector<std::string> images;
    if (!imagesToStart(state, s, images)) return;
    for (auto _ : state) {
        const bench::Ratio r = bench::sideBySide(
            int(state.range(0)), [&] { return longestStartFrame(s); }, [&] { return bareUpload(images); });
        bench::reportRatio(state, "longest_frame_per_bare_upload", r);
    }
}

// The same start taken apart: each part of the frame before the tap, of the
// tap's frame, of the frame after it and of the longest frame, ÷ the bare
// upload of the same round (median over the rounds), and where the longest
// frame falls.
void BM_Gles2ScreenStartParts(benchmark::State& state, Start s) {
    std::vector<std::string> images;
    if (!imagesToStart(state, s, images)) return;
    for (auto _ : state) {
        std::map<std::string, std::vector<double>> parts;
        auto add = [&parts](const std::string& name, const FrameParts& f, double bare) {
            parts[name + "_build"].push_back(f.build / bare);
            parts[name + "_update"].push_back(f.update / bare);
            parts[name + "_draw"].push_back(f.draw / bare);
            parts[name + "_present"].push_back(f.present / bare);
            parts[name].push_back(f.total() / bare);
        };
        std::vector<FrameParts> frames;
        FrameParts before;
        double bare = -1;
        auto measureGame = [&] { frames = startFrames(s, &before); };
        auto measureBare = [&] { bare = bareUpload(images); };
        auto takeApart = [&] {
            if (frames.size() < 2 || bare <= 0) return;
            const auto longest = std::max_element(frames.begin(), frames.end(),
                                                  [](const auto& a, const auto& b) { return a.total() < b.total(); });
            add("before", before, bare);
            add("tap", frames[0], bare);
            add("next", frames[1], bare);
            add("longest", *longest, bare);
            parts["longest_at"].push_back(double(longest - frames.begin()));
            parts["bare_ms"].push_back(bare);
        };
        bench::alternate(int(state.range(0)), measureGame, measureBare, takeApart);
        for (const auto& [name, values] : parts) state.counters[name] = bench::spreadOf(values).median;
    }
}

SceneMaker level(int n) {
    return [n] { return createLevelScene(n); };
}
const SceneMaker kTitle = [] { return HelloWorld::createScene(); };
const SceneMaker kLevelSelect = [] { return LevelScreen::createScene(); };

// Back to the title (as a level's home button goes), from the title to the
// level select, and from the level select's cards to each level; each start
// whole and taken apart, 5 rounds.
const bool registered = [] {
    std::vector<std::pair<std::string, Start>> starts = {{"Title", {kLevelSelect, kTitle, 0.5f}},
                                                         {"LevelSelect", {kTitle, kLevelSelect, 1.0f}}};
    for (const LevelInfo& row : kLevels) {
        starts.push_back({"Level" + std::to_string(row.number), {kLevelSelect, level(row.number), 0.5f}});
    }
    for (const auto& [name, start] : starts) {
        benchmark::RegisterBenchmark(("BM_Gles2ScreenStartLongestFrame/" + name).c_str(),
                                     BM_Gles2ScreenStartLongestFrame, start)
            ->Arg(5);
    }
    for (const auto& [name, start] : starts) {
        benchmark::RegisterBenchmark(("BM_Gles2ScreenStartParts/" + name).c_str(), BM_Gles2ScreenStartParts, start)
            ->Arg(5);
    }
    return true;
}();

}  // namespace

namespace {

// What stalled a level's start: one picture's upload (and a border strip)
// onto a 2048-pixel page, when the frame has not drawn from the page (0) and
// when it already has (1): the driver must finish that drawing first.
void BM_Gles2UploadOntoAPage(benchmark::State& state) {
    if (!bench::Phone::glDisplay()) {
        state.SkipWithError("no X server for GL (DOCTOR_GL_DISPLAY)");
        return;
    }
    bench::Phone::Options o;
    o.renderDriver = "opengles2";
    bench::Phone phone(o);
    SDL_Renderer* r = phone.display().renderer();
    SDL_Texture* page = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 2048, 2048);
    std::vector<Uint32> pixels(300 * 300, 0xff40a040u);
    const SDL_Vertex v[4] = {{{0, 0}, {255, 255, 255, 255}, {0, 0}},
                             {{576, 0}, {255, 255, 255, 255}, {1, 0}},
                             {{576, 1024}, {255, 255, 255, 255}, {1, 1}},
                             {{0, 1024}, {255, 255, 255, 255}, {0, 1}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    const bool drawnFrom = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        SDL_RenderClear(r);
        if (drawnFrom) SDL_RenderGeometry(r, page, v, 4, indices, 6);
        state.ResumeTiming();
        const SDL_Rect picture{100, 100, 300, 300}, strip{100, 400, 300, 2};
        SDL_UpdateTexture(page, &picture, pixels.data(), 300 * 4);
        SDL_UpdateTexture(page, &strip, pixels.data(), 300 * 4);
        state.PauseTiming();
        SDL_RenderPresent(r);
        state.ResumeTiming();
    }
    SDL_DestroyTexture(page);
}
BENCHMARK(BM_Gles2UploadOntoAPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
