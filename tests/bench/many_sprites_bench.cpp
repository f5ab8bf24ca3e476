// The engine's share with many small sprites: a scene of N sprites of a few
// small pictures on one atlas page, every second one turned, a few moving,
// drawn whole each frame (the update, the walk, the batches, the draw and
// the present) beside a replay of the same batches of the same frame handed
// straight to SDL (SDL_RenderGeometry, in SDL's own vertices) and presented;
// on the software renderer also beside each quad of that frame copied on its
// own, the fastest way SDL draws them there. The sides take turns, 9 rounds
// of 10 frames a side, on the headless software renderer and on SDL's GLES2
// renderer (the X server of DOCTOR_GL_DISPLAY).
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "batch_replay.h"
#include "phone.h"
#include "side_by_side.h"

namespace {

using bench::Phone;
using bench::BatchReplay;

const char* const kPictures[] = {"Dot.png", "particle_star.png", "dott_sprite.png"};

// N sprites over the screen, every second one turned, one in a hundred
// moving back and forth.
void fill(Phone& phone, int count) {
    auto scene = engine::Scene::create();
    auto* layer = scene->addChild(std::make_unique<engine::Layer>());
    for (int i = 0; i < count; ++i) {
        auto* s = layer->addChild(engine::Sprite::create(kPictures[i % 3]));
        const engine::Vec2 at{float(10 + (i * 37) % 718), float(10 + (i * 53) % 1004)};
        s->setPosition(at.x, at.y);
        s->setScale(i % 3 == 2 ? 0.25f : 0.5f);
        if (i % 2) s->setRotation(float(i * 7 % 360));
        if (i % 100 == 0) {
            s->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::MoveTo::create(0.5f, {at.x + 30, at.y}), engine::MoveTo::create(0.5f, at))));
        }
    }
    phone.director().runWithScene(std::move(scene));
    phone.frames(2);
    phone.director().textures().forEach([](const engine::Texture& t) { t.awaitPixels(); });
}

double seconds(int frames, const std::function<void()>& frame) {
    const Uint64 start = SDL_GetPerformanceCounter();
    for (int i = 0; i < frames; ++i) frame();
    return double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
}

void manySprites(benchmark::State& state, const char* driver) {
    Phone::Options o;
    if (driver) {
        if (!Phone::glDisplay()) {
            state.SkipWithError("no X server for GL (DOCTOR_GL_DISPLAY)");
            return;
        }
        o.renderDriver = driver;
    }
    Phone phone(o);
    fill(phone, int(state.range(0)));
    SDL_Renderer* r = phone.display().renderer();
    BatchReplay replay;
    auto gameFrame = [&] {
        phone.director().frame(1 / 60.0f);
        SDL_RenderPresent(r);
    };
    auto replayFrames = [&] {
        replay.record(phone.director());
        return seconds(10, [&] { replay.draw(r); });
    };
    auto copiedFrames = [&] {
        replay.record(phone.director());
        return seconds(10, [&] { replay.copy(r); });
    };
    seconds(3, gameFrame);
    replayFrames();
    for (auto _ : state) {
        auto game = [&] { return seconds(10, gameFrame); };
        bench::reportRatio(state, "frame_per_replay", bench::sideBySide(9, game, replayFrames));
        // On the software renderer SDL fills triangles far slower than it copies small rectangles.
        if (!driver) bench::reportRatio(state, "frame_per_copies", bench::sideBySide(9, game, copiedFrames));
    }
    state.counters["draw_calls"] = phone.renderer().drawCallsLastFrame();
    state.counters["blits"] = phone.renderer().blitsLastFrame();
    state.counters["replay_draw_calls"] = double(replay.draws());
}

const bool registered = [] {
    for (const char* driver : {static_cast<const char*>(nullptr), "opengles2"}) {
        const std::string name = std::string("ManySmallSpritesBesideReplay/") + (driver ? "opengles2" : "software");
        benchmark::RegisterBenchmark(name.c_str(), manySprites, driver)
            ->Arg(1000)
            ->Arg(5000)
            ->Arg(20000)
            ->Arg(50000)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
