// The wardrobe in its busiest state (level 7 after a thousand touches, a tap
// every other frame) on SDL's GLES2 renderer, as a phone draws: the game's
// whole frame (the tap, the update, the pictures it takes in, the draw and
// the present) against a replay of the quads of its last frame, the same
// batches on the same textures handed straight to SDL_RenderGeometry and
// presented (bench::BatchReplay). The two take turns, 15 rounds of 30
// frames a side; beside the ratio, the game's frame before its present (the
// tap, the update, the pictures taken in, the draw's submission) over the
// replay's whole frame. Needs the X server of DOCTOR_GL_DISPLAY (the bench
// target and ./test start one).
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include <SDL2/SDL.h>

#include "batch_replay.h"
#include "phone.h"
#include "side_by_side.h"

namespace {

using bench::Phone;

const Phone::Options kOnGl = [] {
    Phone::Options o;
    o.renderDriver = "opengles2";
    return o;
}();

const bench::Screen& wardrobe() {
    for (const bench::Screen& s : bench::screens()) {
        if (std::string(s.name) == "Level7After1000Touches") return s;
    }
    std::abort();
}

double seconds(int frames, const std::function<void(int)>& frame) {
    const Uint64 start = SDL_GetPerformanceCounter();
    for (int i = 0; i < frames; ++i) frame(i);
    return double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
}

void BM_Gles2WardrobeTappingBesideReplay(benchmark::State& state) {
    if (!Phone::glDisplay()) {
        state.SkipWithError("no X server for GL (DOCTOR_GL_DISPLAY)");
        return;
    }
    constexpr int kRounds = 15, kFrames = 30;
    const bench::Screen& screen = wardrobe();
    Phone game(kOnGl);
    bench::show(game, screen);
    // The quads of the game's last frame, on its own textures, which stay
    // as they are while the replay runs.
    bench::BatchReplay replay;
    int tapFrame = 0;
    SDL_Renderer* gl = game.display().renderer();
    // The game's frame before its present: the tap, the update, the
    // pictures taken in and the draw's submission.
    double beforePresent = 0;
    auto gameFrame = [&](int) {
        const Uint64 start = SDL_GetPerformanceCounter();
        screen.keepBusy(game, tapFrame++);
        game.director().frame(1 / 60.0f);
        beforePresent += double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
        SDL_RenderPresent(gl);
    };
    auto replayFrames = [&] {
        replay.record(game.director());
        return seconds(kFrames, [&](int) { replay.draw(gl); });
    };
    // The first frames of each make the shaders and buffers the rest reuse.
    seconds(kFrames, gameFrame);
    replayFrames();
    double replayed = 0;
    for (auto _ : state) {
        beforePresent = 0;
        const bench::Ratio r = bench::sideBySide(
            kRounds, [&] { return seconds(kFrames, gameFrame); },
            [&] {
                const double t = replayFrames();
                replayed += t;
                return t;
            });
        bench::reportRatio(state, "frame_per_replay", r);
    }
    state.counters["before_present_per_replay"] = replayed > 0 ? beforePresent / replayed : 0;
    state.counters["game_draw_calls"] = game.renderer().drawCallsLastFrame();
    state.counters["game_quads"] = game.renderer().quadsLastFrame();
    state.counters["replay_draw_calls"] = double(replay.draws());
    state.counters["replay_quads"] = double(replay.quads());
}
BENCHMARK(BM_Gles2WardrobeTappingBesideReplay)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
