// Every screen in its busiest state: one frame's update, its draw on the
// headless SDL renderer, the core's part of that draw alone, and the same
// sprites drawn one by one with SDL_RenderCopyEx; draw calls, quads, texture
// memory and heap allocations per frame as counters.
#include <benchmark/benchmark.h>

#include <cmath>
#include <set>

#include <SDL2/SDL.h>

#include "alloc_count.h"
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

// A plain renderer's way: each sprite its own copy, with its colour and
// opacity set on its texture first.
void copyExOneByOne(benchmark::State& state, const Screen* screen) {
    Phone phone;
    bench::show(phone, *screen);
    SDL_Renderer* r = phone.display().renderer();
    const float scale = phone.director().view()->scaleY();
    const float visH = phone.director().getVisibleSize().height;
    struct Copy {
        SDL_Texture* handle;
        SDL_Rect src;
        SDL_FRect dst;
        double angle;
        SDL_RendererFlip flip;
        engine::Color3B color;
        uint8_t alpha;
    };
    std::vector<Copy> copies;
    for (const engine::Sprite* s : bench::drawnSprites(*phone.director().runningScene())) {
        const auto* tex = dynamic_cast<const engine::sdl::SdlTexture*>(s->texture().get());
        if (!tex || !tex->handle()) continue;
        const engine::AffineTransform world = s->nodeToWorldTransform();
        const engine::Size size = s->contentSize();
        auto px = [&](engine::Vec2 p) {
            const engine::Vec2 w = world.apply(p);
            return engine::Vec2{w.x * scale, (visH - w.y) * scale};
        };
        const engine::Vec2 a = px({0, 0}), b = px({size.width, 0}), d = px({0, size.height});
        const float w = std::hypot(b.x - a.x, b.y - a.y), h = std::hypot(d.x - a.x, d.y - a.y);
        const engine::Vec2 c = px({size.width / 2, size.height / 2});
        const bool mirrored = (b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x) > 0;
        const engine::Rect uv = tex->pixelRect();
        copies.push_back({tex->handle(),
                          {int(uv.origin.x), int(uv.origin.y), int(uv.size.width), int(uv.size.height)},
                          {c.x - w / 2, c.y - h / 2, w, h},
                          std::atan2(b.y - a.y, b.x - a.x) * 180 / M_PI,
                          mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE,
                          s->color(),
                          uint8_t(s->opacity())});
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const Copy& k : copies) {
            SDL_SetTextureColorMod(k.handle, k.color.r, k.color.g, k.color.b);
            SDL_SetTextureAlphaMod(k.handle, k.alpha);
            SDL_RenderCopyExF(r, k.handle, &k.src, &k.dst, k.angle, nullptr, k.flip);
        }
        for (const Copy& k : copies) {
            SDL_SetTextureColorMod(k.handle, 255, 255, 255);
            SDL_SetTextureAlphaMod(k.handle, 255);
        }
    }
    state.counters["draw_calls"] = double(copies.size());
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
    }
    return true;
}();

}  // namespace
