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

#include "engine/sdl/sdl_texture.h"
#include "phone.h"
#include "side_by_side.h"

namespace {

using bench::Phone;

// One frame's batches, in SDL's vertices on the texture they bind, drawn
// back as they are (SDL_RenderGeometry) or, the software renderer's fastest
// way for small sprites, each quad copied (SDL_RenderCopyF, or
// SDL_RenderCopyExF when it is turned).
class Replay : public engine::Renderer {
public:
    void drawTriangles(const engine::Texture* texture, engine::BlendMode, const engine::Vertex* vertices,
                       int vertexCount, const int* indices, int indexCount) override {
        const auto* tex = dynamic_cast<const engine::sdl::SdlTexture*>(texture);
        if (!tex || !tex->handle()) return;
        Batch b{tex->handle(), {}, {indices, indices + indexCount}};
        // The core writes SDL's own vertices.
        const auto* v = reinterpret_cast<const SDL_Vertex*>(vertices);
        b.vertices.assign(v, v + vertexCount);
        int w = 0, h = 0;
        SDL_QueryTexture(b.handle, nullptr, nullptr, &w, &h);
        for (int q = 0; q + 4 <= vertexCount; q += 4) copies_.push_back(copyOf(b.handle, w, h, v + q));
        batches_.push_back(std::move(b));
    }
    void fillFrame(uint8_t, uint8_t, uint8_t, uint8_t) override {}

    void record(engine::Director& director) {
        batches_.clear();
        copies_.clear();
        engine::RenderContext ctx;
        ctx.renderer = this;
        ctx.scale = director.view()->scaleY();
        ctx.visibleHeight = director.getVisibleSize().height;
        engine::drawTree(*director.runningScene(), ctx);
        ctx.flush();
    }
    void draw(SDL_Renderer* r) const {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const Batch& b : batches_) {
            SDL_SetTextureBlendMode(b.handle, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(r, b.handle, b.vertices.data(), int(b.vertices.size()), b.indices.data(),
                               int(b.indices.size()));
        }
        SDL_RenderPresent(r);
    }
    void copy(SDL_Renderer* r) const {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const Copy& c : copies_) {
            if (c.angle == 0) {
                SDL_RenderCopyF(r, c.handle, &c.src, &c.dst);
            } else {
                SDL_RenderCopyExF(r, c.handle, &c.src, &c.dst, c.angle, nullptr, SDL_FLIP_NONE);
            }
        }
        SDL_RenderPresent(r);
    }
    size_t draws() const { return batches_.size(); }

private:
    struct Copy {
        SDL_Texture* handle;
        SDL_Rect src;
        SDL_FRect dst;
        double angle;
    };
    // q: bottom-left, bottom-right, top-right, top-left, in pixels (y down).
    static Copy copyOf(SDL_Texture* handle, int w, int h, const SDL_Vertex* q) {
        const float ex = q[1].position.x - q[0].position.x, ey = q[1].position.y - q[0].position.y;
        const float fx = q[3].position.x - q[0].position.x, fy = q[3].position.y - q[0].position.y;
        const float width = std::hypot(ex, ey), height = std::hypot(fx, fy);
        const float cx = (q[0].position.x + q[2].position.x) / 2, cy = (q[0].position.y + q[2].position.y) / 2;
        const float u0 = q[0].tex_coord.x, u1 = q[1].tex_coord.x, v0 = q[3].tex_coord.y, v1 = q[0].tex_coord.y;
        return {handle,
                {int(std::lround(u0 * float(w))), int(std::lround(v0 * float(h))),
                 int(std::lround((u1 - u0) * float(w))), int(std::lround((v1 - v0) * float(h)))},
                {cx - width / 2, cy - height / 2, width, height},
                std::fabs(ey) < 1e-4f ? 0.0 : std::atan2(ey, ex) * 180 / M_PI};
    }
    std::vector<Copy> copies_;
    struct Batch {
        SDL_Texture* handle;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Batch> batches_;
};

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
    Replay replay;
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
