// Every screen in its busiest state: one frame's update, its draw on the
// headless SDL renderer, the core's part of that draw alone, and the same
// quads drawn one by one with SDL_RenderCopyEx, apart and side by side;
// draw calls, quads, texture memory and heap allocations per frame as
// counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include <SDL2/SDL.h>

#include "alloc_count.h"
#include "side_by_side.h"
#include "engine/sdl/sdl_texture.h"
#include "phone.h"

namespace {

using bench::Phone;
using bench::Screen;

// Bytes of every texture the screen can draw: the cache's (pages counted
// once) and the labels'.
double textureBytes(Phone& phone) {
    std::set<SDL_Texture*> handles;
    auto add = [&](const engine::Texture& t) {
        if (auto* s = dynamic_cast<const engine::sdl::SdlTexture*>(&t); s && s->handle()) handles.insert(s->handle());
    };
    phone.director().textures().forEach(add);
    for (const engine::Sprite* s : bench::drawnSprites(*phone.director().runningScene())) add(*s->texture());
    double bytes = 0;
    for (SDL_Texture* h : handles) {
        int w = 0, hgt = 0;
        SDL_QueryTexture(h, nullptr, nullptr, &w, &hgt);
        bytes += double(w) * double(hgt) * 4;
    }
    return bytes;
}

void frameUpdate(benchmark::State& state, const Screen* screen) {
    Phone phone;
    bench::show(phone, *screen);
    phone.director().setDrawEnabled(false);
    int frame = 0;
    const uint64_t before = bench::allocations();
    for (auto _ : state) {
        screen->keepBusy(phone, frame++);
        phone.director().frame(1 / 60.0f);
    }
    state.counters["allocs_per_frame"] = double(bench::allocations() - before) / double(frame);
}

void frameDraw(benchmark::State& state, const Screen* screen, Phone::Options options) {
    Phone phone(options);
    bench::show(phone, *screen);
    // The first draw grows the batches to this screen's size: not counted.
    phone.director().draw();
    const uint64_t before = bench::allocations();
    int64_t frames = 0;
    for (auto _ : state) {
        phone.director().draw();
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(bench::allocations() - before) / double(frames);
    state.counters["draw_calls"] = phone.renderer().drawCallsLastFrame();
    state.counters["quads"] = phone.renderer().quadsLastFrame();
    state.counters["blits"] = phone.renderer().blitsLastFrame();
    state.counters["texture_MB"] = textureBytes(phone) / (1024 * 1024);
}

// The core's share of the draw: the tree walk and the vertices, handed to a
// renderer that only counts.
void drawSubmission(benchmark::State& state, const Screen* screen) {
    Phone phone;
    bench::show(phone, *screen);
    engine::CountingRenderer counting;
    engine::RenderContext ctx;
    ctx.renderer = &counting;
    ctx.scale = phone.director().view()->scaleY();
    ctx.visibleHeight = phone.director().getVisibleSize().height;
    for (auto _ : state) {
        counting.beginFrame(576, 1024);
        engine::drawTree(*phone.director().runningScene(), ctx);
        ctx.flush();
        benchmark::DoNotOptimize(counting.quads);
    }
    state.counters["draw_calls"] = counting.drawCalls;
}

// Every quad the screen hands the renderer (sprites, particles, labels), as
// the core lays them out for one frame.
class QuadRecorder : public engine::Renderer {
public:
    struct Quad {
        const engine::Texture* page;
        engine::BlendMode blend;
        engine::Vertex v[4];
    };
    void drawTriangles(const engine::Texture* texture, engine::BlendMode blend, const engine::Vertex* vertices,
                       int vertexCount, const int*, int) override {
        for (int q = 0; q + 4 <= vertexCount; q += 4) {
            Quad quad{texture, blend, {}};
            std::copy(vertices + q, vertices + q + 4, quad.v);
            quads.push_back(quad);
        }
    }
    void fillFrame(uint8_t, uint8_t, uint8_t, uint8_t) override {}
    std::vector<Quad> quads;
};

// A plain renderer's way: every quad the screen submits its own copy, with
// its colour, opacity and blend mode set on its texture first. The screen
// runs on a phone of its own, so its textures stay while the copies draw.
class OneByOne {
public:
    explicit OneByOne(const Screen& screen);
    void draw();
    int copies() const { return int(copies_.size()); }

private:
    struct Copy {
        SDL_Texture* handle;
        SDL_Rect src;
        SDL_FRect dst;
        double angle;
        SDL_RendererFlip flip;
        SDL_BlendMode blend;
        uint8_t r, g, b, a;
    };
    Phone phone_;
    std::vector<Copy> copies_;
};

OneByOne::OneByOne(const Screen& screen) {
    bench::show(phone_, screen);
    QuadRecorder recorder;
    engine::RenderContext ctx;
    ctx.renderer = &recorder;
    ctx.scale = phone_.director().view()->scaleY();
    ctx.visibleHeight = phone_.director().getVisibleSize().height;
    engine::drawTree(*phone_.director().runningScene(), ctx);
    ctx.flush();
    for (const QuadRecorder::Quad& q : recorder.quads) {
        const auto* tex = dynamic_cast<const engine::sdl::SdlTexture*>(q.page);
        if (!tex || !tex->handle()) continue;
        // Texture coordinates run across the page's texture as it is.
        int pageW = 0, pageH = 0;
        SDL_QueryTexture(tex->handle(), nullptr, nullptr, &pageW, &pageH);
        // Corners: bottom-left, bottom-right, top-right, top-left, in pixels (y down).
        const engine::Vertex& a = q.v[0];
        const engine::Vertex& b = q.v[1];
        const engine::Vertex& d = q.v[3];
        const float w = std::hypot(b.x - a.x, b.y - a.y), h = std::hypot(d.x - a.x, d.y - a.y);
        const float cx = (a.x + q.v[2].x) / 2, cy = (a.y + q.v[2].y) / 2;
        const bool mirrored = (b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x) > 0;
        const float u0 = std::fmin(a.u, b.u), u1 = std::fmax(a.u, b.u);
        const float v0 = std::fmin(d.v, a.v), v1 = std::fmax(d.v, a.v);
        const SDL_BlendMode blend =
            q.blend == engine::BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        copies_.push_back({tex->handle(),
                           {int(std::lround(u0 * float(pageW))), int(std::lround(v0 * float(pageH))),
                            int(std::lround((u1 - u0) * float(pageW))), int(std::lround((v1 - v0) * float(pageH)))},
                           {cx - w / 2, cy - h / 2, w, h},
                           std::atan2(b.y - a.y, b.x - a.x) * 180 / M_PI,
                           mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE,
                           blend,
                           a.r, a.g, a.b, a.a});
    }
}

void OneByOne::draw() {
    SDL_Renderer* r = phone_.display().renderer();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const Copy& k : copies_) {
        SDL_SetTextureBlendMode(k.handle, k.blend);
        SDL_SetTextureColorMod(k.handle, k.r, k.g, k.b);
        SDL_SetTextureAlphaMod(k.handle, k.a);
        SDL_RenderCopyExF(r, k.handle, &k.src, &k.dst, k.angle, nullptr, k.flip);
    }
    for (const Copy& k : copies_) {
        SDL_SetTextureBlendMode(k.handle, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(k.handle, 255, 255, 255);
        SDL_SetTextureAlphaMod(k.handle, 255);
    }
}

void copyExOneByOne(benchmark::State& state, const Screen* screen) {
    OneByOne oneByOne(*screen);
    for (auto _ : state) oneByOne.draw();
    state.counters["draw_calls"] = oneByOne.copies();
}

// The three drawing set-ups against the same quads one by one, the two sides
// taking turns round by round (9 rounds of 20 frames a side): counters
// draw_per_one_by_one_<set-up> (the median of the rounds' ratios, _lo and
// _hi the spread), and each set-up's draw calls and texture MB.
void drawBesideOneByOne(benchmark::State& state, const Screen* screen) {
    struct Setup {
        const char* name;
        Phone::Options options;
    };
    const Setup setups[] = {{"plain", {0, false}}, {"atlas", {2048, false}}, {"atlas_blits", {}}};
    constexpr int kRounds = 9, kFrames = 20;
    auto seconds = [](const std::function<void()>& drawFrame) {
        const Uint64 start = SDL_GetPerformanceCounter();
        for (int i = 0; i < kFrames; ++i) drawFrame();
        return double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
    };
    OneByOne oneByOne(*screen);
    for (auto _ : state) {
        for (const Setup& setup : setups) {
            Phone phone(setup.options);
            bench::show(phone, *screen);
            phone.director().draw();
            const bench::Ratio r = bench::sideBySide(
                kRounds, [&] { return seconds([&] { phone.director().draw(); }); },
                [&] { return seconds([&] { oneByOne.draw(); }); });
            const std::string name = setup.name;
            bench::reportRatio(state, "draw_per_one_by_one_" + name, r);
            state.counters["draw_calls_" + name] = phone.renderer().drawCallsLastFrame();
            state.counters["texture_MB_" + name] = textureBytes(phone) / (1024 * 1024);
        }
    }
    state.counters["one_by_one_copies"] = oneByOne.copies();
}

const bool registered = [] {
    for (const Screen& s : bench::screens()) {
        const std::string n = s.name;
        benchmark::RegisterBenchmark(("Update/" + n).c_str(), frameUpdate, &s)->Unit(benchmark::kMicrosecond);
        // As the desktop program draws today, and with atlas pages and blits.
        benchmark::RegisterBenchmark(("DrawPlain/" + n).c_str(), frameDraw, &s, Phone::Options{0, false})
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("DrawAtlasOnly/" + n).c_str(), frameDraw, &s, Phone::Options{2048, false})
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Draw/" + n).c_str(), frameDraw, &s, Phone::Options{})
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("DrawSubmission/" + n).c_str(), drawSubmission, &s)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("CopyExOneByOne/" + n).c_str(), copyExOneByOne, &s)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("DrawBesideOneByOne/" + n).c_str(), drawBesideOneByOne, &s)->Iterations(1);
    }
    return true;
}();

}  // namespace
