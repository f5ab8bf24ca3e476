// A replay of the quads a frame hands the renderer, for the benchmarks'
// yardsticks.
#pragma once

#include <cmath>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/engine.h"
#include "engine/sdl/sdl_texture.h"

namespace bench {

// One frame's batches, in SDL's vertices on the texture they bind, drawn
// back as they are (SDL_RenderGeometry) or, the software renderer's fastest
// way for small sprites, each quad copied (SDL_RenderCopyF, or
// SDL_RenderCopyExF when it is turned), each frame cleared and presented.
// The textures must stay as they are while it replays.
//
//   bench::BatchReplay replay;
//   replay.record(phone.director());
//   replay.draw(phone.display().renderer());
class BatchReplay : public engine::Renderer {
public:
    void drawTriangles(const engine::Texture* texture, engine::BlendMode blend, const engine::Vertex* vertices,
                       int vertexCount, const int* indices, int indexCount) override {
        const auto* tex = dynamic_cast<const engine::sdl::SdlTexture*>(texture);
        if (!tex || !tex->handle()) return;
        Batch b{tex->handle(), blend == engine::BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND, {},
                {indices, indices + indexCount}};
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
            SDL_SetTextureBlendMode(b.handle, b.blend);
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
    size_t quads() const { return copies_.size(); }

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
        SDL_BlendMode blend;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Batch> batches_;
};

}  // namespace bench
