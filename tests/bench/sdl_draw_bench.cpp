// Drawing 200 sprites of 4 textures on the headless SDL renderer: the
// engine's batched SDL_RenderGeometry path (draw calls counted by the
// backend) beside SDL_RenderCopyEx of the same sprites one by one.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include "engine/engine.h"
#include "engine/sdl/sdl_display.h"
#include "engine/sdl/sdl_image_loader.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/sdl_texture.h"

namespace {

// Both benchmarks build the same Bench: a headless display, a director and a scene of sprites
// whose textures come through the engine's loader. The first times director->frame() and reads the
// renderer's counters. The second leaves the frame loop alone and walks the same sprite list,
// issuing one SDL copy per sprite from each sprite's own position, scale and rotation.
constexpr int kSprites = 200;
const char* const kImages[4] = {"demo_red.png", "demo_green.png", "demo_blue.png", "demo_yellow.png"};

struct Bench {
    // Declared first so it is destroyed last: the image loader and the renderer handed to the
    // director were both built on this display.
    std::unique_ptr<engine::sdl::SdlDisplay> display;
    std::unique_ptr<engine::Director> director;
    engine::sdl::SdlRenderer* renderer = nullptr;
    std::vector<engine::Sprite*> sprites;

    Bench() {
        std::string error;
        display = engine::sdl::SdlDisplay::open({576, 1024, true}, &error);
        engine::Services s;
        auto files = std::make_unique<engine::DirectoryFiles>(DEMO_ASSETS);
        // The loader must be built before files is moved from, since *files would then dereference
        // null. The move passes on only the pointer, so the object keeps its address.
        s.images = std::make_unique<engine::sdl::SdlImageLoader>(*display, *files);
        s.files = std::move(files);
        auto r = std::make_unique<engine::sdl::SdlRenderer>(*display);
        renderer = r.get();
        s.renderer = std::move(r);
        director = std::make_unique<engine::Director>(std::move(s));
        director->setView(engine::View::create("Tutorial", {576, 1024}));
        director->view()->setDesignResolution(768, 1024, engine::ResolutionPolicy::FixedHeight);
        auto scene = engine::Scene::create();
        auto* layer = scene->addChild(std::make_unique<engine::Layer>());
        // Grouped by texture through z-order, as a screen's layers mostly are.
        for (int i = 0; i < kSprites; ++i) {
            // Image and z share i % 4, so each z holds 50 sprites of one texture: i = 5 is
            // demo_green.png at z 1.
            auto* sp = layer->addChild(engine::Sprite::create(kImages[i % 4]), i % 4);
            // Spreads the sprites without randomness, so runs are repeatable: i = 15 lands at x =
            // 20 + 555 % 540 = 35, y = 20 + 795 = 815.
            sp->setPosition(float(20 + (i * 37) % 540), float(20 + (i * 53) % 980));
            sp->setRotation(float(i * 7 % 360));
            sp->setScale(0.5f);
            sprites.push_back(sp);
        }
        director->runWithScene(std::move(scene));
    }
};

void BM_EngineBatchedGeometry(benchmark::State& state) {
    Bench b;
    for (auto _ : state) {
        b.director->frame(1 / 60.0f);
        benchmark::DoNotOptimize(b.renderer->drawCallsLastFrame());
    }
    state.counters["draw_calls_per_frame"] = b.renderer->drawCallsLastFrame();
    state.counters["quads_per_frame"] = b.renderer->quadsLastFrame();
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_EngineBatchedGeometry)->Unit(benchmark::kMicrosecond);

void BM_RenderCopyExOneByOne(benchmark::State& state) {
    Bench b;
    SDL_Renderer* r = b.display->renderer();
    const engine::Size v = b.director->getVisibleSize();
    const float scale = b.director->view()->scaleY();
    int calls = 0;
    for (auto _ : state) {
        // Reset each pass, so the counter reports one frame's calls rather than the run's total.
        calls = 0;
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (engine::Sprite* sp : b.sprites) {
            const auto& tex = static_cast<const engine::sdl::SdlTexture&>(*sp->texture());
            const float w = tex.size().width * sp->scaleX() * scale, h = tex.size().height * sp->scaleY() * scale;
            // SDL wants the top-left corner with y growing downwards, while the position is taken
            // as the centre with y growing upwards. With a height of 1024 and scale 1, y = 20 puts
            // the centre at 1004.
            const SDL_FRect dst{sp->position().x * scale - w / 2, (v.height - sp->position().y) * scale - h / 2, w, h};
            SDL_RenderCopyExF(r, tex.handle(), nullptr, &dst, sp->rotation(), nullptr, SDL_FLIP_NONE);
            ++calls;
        }
        benchmark::DoNotOptimize(calls);
    }
    state.counters["draw_calls_per_frame"] = calls;
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_RenderCopyExOneByOne)->Unit(benchmark::kMicrosecond);

}  // namespace
