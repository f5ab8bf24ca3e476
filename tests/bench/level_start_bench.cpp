// A new screen's start on SDL's GLES2 renderer, as a phone draws: the
// longest frame from the tap that builds the screen to the end of its fade,
// against a bare SDL2 program (bare_upload) putting the same pictures on a
// page; the two side by side, round by round. Each side runs in a fresh
// process of its own (game_start plays the start), so neither finds memory
// the other's last round left behind. Every frame of the fade must be
// drawn. Needs the X server of DOCTOR_GL_DISPLAY (the bench target and
// ./test start one).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "phone.h"
#include "screen_starts.h"
#include "side_by_side.h"

namespace {

using bench::FrameParts;
using bench::ScreenStart;

// Rounds of each side: the machine is shared, and the lowest of many tells
// what a start costs from what the other programs on it cost.
constexpr int kRounds = 9;

// The lines `command` prints; none when it fails.
std::vector<std::string> linesOf(const std::string& command) {
    std::vector<std::string> lines;
    FILE* out = popen(command.c_str(), "r");
    if (!out) return lines;
    char line[256];
    while (std::fgets(line, sizeof line, out)) lines.emplace_back(line);
    if (pclose(out) != 0) lines.clear();
    return lines;
}

// Every frame from the one that builds the new screen to the end of its
// fade, played by game_start; empty when a frame of the fade drew nothing.
// `before`, if given, gets the old screen's last frame before the tap.
std::vector<FrameParts> startFrames(const ScreenStart& s, FrameParts* before = nullptr) {
    std::vector<FrameParts> frames;
    for (const std::string& line : linesOf("'" GAME_START "' '" + s.name + "'")) {
        FrameParts f;
        if (std::sscanf(line.c_str(), "%lf %lf %lf %lf", &f.build, &f.update, &f.draw, &f.present) != 4) return {};
        frames.push_back(f);
    }
    if (frames.size() < 2) return {};
    if (before) *before = frames.front();
    frames.erase(frames.begin());
    return frames;
}

// The longest frame, in ms, from the one that builds the new screen to the
// end of its fade; -1 when a frame of the fade drew nothing.
double longestStartFrame(const ScreenStart& s) {
    double longest = -1;
    for (const FrameParts& f : startFrames(s)) longest = std::max(longest, f.total());
    return longest;
}

// The bare program's upload of the pictures the new screen shows, in ms.
double bareUpload(const std::vector<std::string>& images) {
    std::string command = "'" BARE_UPLOAD "' opengles2";
    for (const std::string& name : images) command += " '" RESOURCE_DIR "/" + name + "'";
    const std::vector<std::string> lines = linesOf(command);
    double ms = -1;
    if (lines.empty() || std::sscanf(lines.front().c_str(), "%lf", &ms) != 1) return -1;
    return ms;
}

// The pictures the new screen shows; false (the benchmark skipped) without
// an X server for GL.
bool imagesToStart(benchmark::State& state, const ScreenStart& s, std::vector<std::string>& images) {
    if (!bench::Phone::glDisplay()) {
        state.SkipWithError("no X server for GL (DOCTOR_GL_DISPLAY)");
        return false;
    }
    bench::Phone names;
    images = bench::imagesOf(*s.to());
    return true;
}

void BM_Gles2ScreenStartLongestFrame(benchmark::State& state, const ScreenStart& s) {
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
void BM_Gles2ScreenStartParts(benchmark::State& state, const ScreenStart& s) {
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

// Each start whole and taken apart.
const bool registered = [] {
    for (const ScreenStart& start : bench::screenStarts()) {
        benchmark::RegisterBenchmark(("BM_Gles2ScreenStartLongestFrame/" + start.name).c_str(),
                                     BM_Gles2ScreenStartLongestFrame, start)
            ->Arg(kRounds);
    }
    for (const ScreenStart& start : bench::screenStarts()) {
        benchmark::RegisterBenchmark(("BM_Gles2ScreenStartParts/" + start.name).c_str(), BM_Gles2ScreenStartParts,
                                     start)
            ->Arg(kRounds);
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
