// One frame of 200 pulsing, moving sprites: the update cost per sprite.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/testing/harness.h"

namespace {

// Times director frames with drawing switched off, so the running actions are updated but nothing
// is drawn. The scene is built once, outside the timing, and items are counted as frames times
// sprites, which gives a rate per sprite.
void BM_FrameOf200PulsingSprites(benchmark::State& state) {
    engine::testing::Harness h;
    auto scene = engine::Scene::create();
    auto* layer = scene->addChild(std::make_unique<engine::Layer>());
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto* s = layer->addChild(engine::Sprite::create("hint.png"), i % 7);
        // Rows of 20: sprite 45 starts at (150, 80).
        s->setPosition(float(i % 20) * 30, float(i / 20) * 40);
        s->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.3f, 1.1f), engine::ScaleTo::create(0.3f, 1.0f))));
        // At 1000 seconds the move outlasts a short run, so sprites keep moving while measured.
        s->runAction(engine::MoveTo::create(1000.0f, {700, 900}));
    }
    h.run(std::move(scene));
    h.director().setDrawEnabled(false);
    for (auto _ : state) h.director().frame(engine::testing::Harness::kFrame);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameOf200PulsingSprites)->Arg(200);

}  // namespace
