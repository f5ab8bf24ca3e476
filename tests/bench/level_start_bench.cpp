// A new screen's start on SDL's GLES2 renderer, as a phone draws: the
// longest frame from the tap that builds the screen to the end of its fade,
// against a bare SDL2 program (bare_upload) putting the same pictures on a
// page; the two side by side, round by round. Every frame of the fade must
// be drawn. Needs the X server of DOCTOR_GL_DISPLAY (the bench target and
// ./test start one).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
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

// The longest frame, in ms, from the one that builds `s.to` to the end of
// its fade; -1 when a frame of the fade drew nothing.
double longestStartFrame(const Start& s) {
    bench::Phone::Options o;
    o.renderDriver = "opengles2";
    bench::Phone phone(o);
    engine::Director& d = phone.director();
    auto frame = [&] {
        d.frame(1 / 60.0f);
        phone.display().present();
        return phone.renderer().drawCallsLastFrame() > 0;
    };
    d.runWithScene(s.from());
    for (int i = 0; i < 60; ++i) frame();
    double longest = 0;
    bool everyFrameDrawn = true;
    const int frames = int(s.fade * 60) + 2;
    for (int i = 0; i < frames; ++i) {
        const Uint64 start = SDL_GetPerformanceCounter();
        // The tap's frame: the screen is built in it, as a touch handler does.
        if (i == 0) d.replaceScene(s.to(), s.fade);
        everyFrameDrawn = frame() && everyFrameDrawn;
        longest = std::max(longest, milliseconds(start, SDL_GetPerformanceCounter()));
    }
    return everyFrameDrawn ? longest : -1;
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

void BM_Gles2ScreenStartLongestFrame(benchmark::State& state, Start s) {
    if (!bench::Phone::glDisplay()) {
        state.SkipWithError("no X server for GL (DOCTOR_GL_DISPLAY)");
        return;
    }
    std::vector<std::string> images;
    {
        bench::Phone names;
        images = bench::imagesOf(*s.to());
    }
    for (auto _ : state) {
        const bench::Ratio r = bench::sideBySide(
            int(state.range(0)), [&] { return longestStartFrame(s); }, [&] { return bareUpload(images); });
        bench::reportRatio(state, "longest_frame_per_bare_upload", r);
    }
}

SceneMaker level(int n) {
    return [n] { return createLevelScene(n); };
}
const SceneMaker kTitle = [] { return HelloWorld::createScene(); };
const SceneMaker kLevelSelect = [] { return LevelScreen::createScene(); };

// Back to the title (as a level's home button goes), from the title to the
// level select, and from the level select's cards to each level.
BENCHMARK_CAPTURE(BM_Gles2ScreenStartLongestFrame, Title, Start{kLevelSelect, kTitle, 0.5f})->Arg(5);
BENCHMARK_CAPTURE(BM_Gles2ScreenStartLongestFrame, LevelSelect, Start{kTitle, kLevelSelect, 1.0f})->Arg(5);
BENCHMARK_CAPTURE(BM_Gles2ScreenStartLongestFrame, Level1, Start{kLevelSelect, level(1), 0.5f})->Arg(5);
BENCHMARK_CAPTURE(BM_Gles2ScreenStartLongestFrame, Level2, Start{kLevelSelect, level(2), 0.5f})->Arg(5);
BENCHMARK_CAPTURE(BM_Gles2ScreenStartLongestFrame, Level3, Start{kLevelSelect, level(3), 0.5f})->Arg(5);
BENCHMARK_CAPTURE(BM_Gles2ScreenStartLongestFrame, Level4, Start{kLevelSelect, level(4), 0.5f})->Arg(5);
BENCHMARK_CAPTURE(BM_Gles2ScreenStartLongestFrame, Level5, Start{kLevelSelect, level(5), 0.5f})->Arg(5);
BENCHMARK_CAPTURE(BM_Gles2ScreenStartLongestFrame, Level6, Start{kLevelSelect, level(6), 0.5f})->Arg(5);
BENCHMARK_CAPTURE(BM_Gles2ScreenStartLongestFrame, Level7, Start{kLevelSelect, level(7), 0.5f})->Arg(5);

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
