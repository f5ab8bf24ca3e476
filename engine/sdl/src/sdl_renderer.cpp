// Batched textured triangles through SDL_RenderGeometry.
#include "engine/sdl/sdl_renderer.h"

#include <cmath>
#include <cstddef>

#include "engine/sdl/sdl_texture.h"

namespace engine::sdl {

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex) && offsetof(Vertex, r) == offsetof(SDL_Vertex, color) &&
                  offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord),
              "the core writes its vertices in SDL's layout");

SdlRenderer::SdlRenderer(SdlDisplay& display, bool blitRectangles)
    : handle_(display.rendererHandle()),
      premultiplied_(SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD)),
      wantBlits_(blitRectangles) {
    checkBlits();
}

// Blits pay only on the software renderer; a renderer made anew may differ.
void SdlRenderer::checkBlits() {
    if (blitsChecked_ == handle_->generation()) return;
    blitsChecked_ = handle_->generation();
    SDL_Renderer* r = handle_->get();
    SDL_RendererInfo info{};
    software_ = r && SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    blitRectangles_ = wantBlits_ && software_;
}

SDL_Texture* SdlRenderer::whitePixel() {
    if (software_) return nullptr;
    // A handle of a renderer that is gone reads null: make it again.
    if (white_ && white_->handle()) return white_->handle();
    SDL_Renderer* r = handle_->get();
    SDL_Texture* t = r ? SDL_CreateTexture(r, kUploadFormat, SDL_TEXTUREACCESS_STATIC, 1, 1) : nullptr;
    if (!t) return nullptr;
    const Uint32 white = 0xffffffffu;
    SDL_UpdateTexture(t, nullptr, &white, 4);
    white_ = std::make_unique<SdlTexture>("white pixel", 1, 1, handle_, t);
    return t;
}

SDL_BlendMode SdlRenderer::sdlBlend(BlendMode mode) const {
    switch (mode) {
    case BlendMode::Additive: return SDL_BLENDMODE_ADD;
    case BlendMode::Premultiplied: return premultiplied_;
    case BlendMode::None: return SDL_BLENDMODE_NONE;
    case BlendMode::Alpha: break;
    }
    return SDL_BLENDMODE_BLEND;
}

void SdlRenderer::beginFrame(int, int) {
    checkBlits();
    SDL_Renderer* renderer = handle_->get();
    drawCalls_ = 0;
    quads_ = 0;
    blits_ = 0;
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
}

void SdlRenderer::drawTriangles(const Texture* texture, BlendMode blend, const Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount) {
    SDL_Renderer* renderer = handle_->get();
    SDL_Texture* handle = nullptr;
    if (texture) {
        // A texture without a handle is an estimated empty box (a label
        // whose font could not be loaded): nothing to draw.
        const auto* sdlTexture = dynamic_cast<const SdlTexture*>(texture);
        if (!sdlTexture || !sdlTexture->handle()) return;
        handle = sdlTexture->handle();
    } else {
        handle = whitePixel();
    }
    // Renderers without custom blend modes (the software one) fall back to
    // plain alpha blending.
    if (handle) {
        if (SDL_SetTextureBlendMode(handle, sdlBlend(blend)) != 0) SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    } else if (SDL_SetRenderDrawBlendMode(renderer, sdlBlend(blend)) != 0) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    // The core wrote the vertices in SDL's layout, on the handle (Texture::uvOnTexture).
    const auto* sdlVertices = reinterpret_cast<const SDL_Vertex*>(vertices);
    ++drawCalls_;
    quads_ += vertexCount / 4;
    // The core sends whole quads (4 vertices, 6 indices each).
    const bool quads = vertexCount % 4 == 0 && indexCount == vertexCount / 4 * 6;
    if (blitRectangles_ && texture && handle && quads) {
        int w = 0, h = 0;
        SDL_QueryTexture(handle, nullptr, nullptr, &w, &h);
        scratch_.clear();
        std::vector<int>& rest = indexScratch_;
        rest.clear();
        for (int q = 0; q < vertexCount / 4; ++q) {
            if (blitQuad(handle, w, h, vertices + q * 4)) continue;
            const int base = int(scratch_.size());
            scratch_.insert(scratch_.end(), sdlVertices + q * 4, sdlVertices + q * 4 + 4);
            for (int k : {0, 1, 2, 0, 2, 3}) rest.push_back(base + k);
        }
        SDL_SetTextureColorMod(handle, 255, 255, 255);
        SDL_SetTextureAlphaMod(handle, 255);
        if (!scratch_.empty()) {
            SDL_RenderGeometry(renderer, handle, scratch_.data(), int(scratch_.size()), rest.data(), int(rest.size()));
        }
        return;
    }
    SDL_RenderGeometry(renderer, handle, sdlVertices, vertexCount, indices, indexCount);
}

// q: bottom-left, bottom-right, top-right, top-left, in pixels (y down);
// u and v on the handle, of handleW x handleH pixels.
bool SdlRenderer::blitQuad(SDL_Texture* handle, int handleW, int handleH, const Vertex* q) {
    SDL_Renderer* renderer = handle_->get();
    for (int i = 1; i < 4; ++i) {
        if (q[i].r != q[0].r || q[i].g != q[0].g || q[i].b != q[0].b || q[i].a != q[0].a) return false;
    }
    const float ex = q[1].x - q[0].x, ey = q[1].y - q[0].y;  // along the bottom edge
    const float fx = q[3].x - q[0].x, fy = q[3].y - q[0].y;  // up the left edge
    // A rectangle: opposite corners meet and the edges are square.
    const float w = std::sqrt(ex * ex + ey * ey), h = std::sqrt(fx * fx + fy * fy);
    if (w < 1e-3f || h < 1e-3f) return true;  // nothing to see
    if (std::fabs(ex * fx + ey * fy) > 1e-3f * w * h) return false;
    if (std::fabs(q[2].x - (q[1].x + fx)) > 0.01f || std::fabs(q[2].y - (q[1].y + fy)) > 0.01f) return false;
    // The texture rectangle, as the core lays it out (u along the bottom, v up).
    const float u0 = std::fmin(q[0].u, q[1].u), u1 = std::fmax(q[0].u, q[1].u);
    const float v0 = std::fmin(q[3].v, q[0].v), v1 = std::fmax(q[3].v, q[0].v);
    const SDL_Rect src{int(std::lround(u0 * float(handleW))), int(std::lround(v0 * float(handleH))),
                       int(std::lround((u1 - u0) * float(handleW))), int(std::lround((v1 - v0) * float(handleH)))};
    if (src.w <= 0 || src.h <= 0) return true;
    // Unmirrored, the left edge turns counter-clockwise from the bottom edge
    // on screen (y down); mirrored is a vertical flip of the turned image.
    const bool mirrored = ex * fy - ey * fx > 0;
    const float cx = (q[0].x + q[2].x) / 2, cy = (q[0].y + q[2].y) / 2;
    const SDL_FRect dst{cx - w / 2, cy - h / 2, w, h};
    SDL_SetTextureColorMod(handle, q[0].r, q[0].g, q[0].b);
    SDL_SetTextureAlphaMod(handle, q[0].a);
    const double angle = std::atan2(double(ey), double(ex)) * 180.0 / M_PI;
    const SDL_RendererFlip flip = mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    if (!mirrored && std::fabs(ey) < 1e-4f && ex > 0) {
        SDL_RenderCopyF(renderer, handle, &src, &dst);
    } else {
        SDL_RenderCopyExF(renderer, handle, &src, &dst, angle, nullptr, flip);
    }
    ++blits_;
    return true;
}

void SdlRenderer::fillFrame(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (a == 0) return;
    SDL_Renderer* renderer = handle_->get();
    ++drawCalls_;
    if (SDL_Texture* white = whitePixel()) {
        SDL_Rect view{};
        SDL_RenderGetViewport(renderer, &view);
        const float w = float(view.w), h = float(view.h);
        const SDL_Color c{r, g, b, a};
        const SDL_Vertex v[4] = {{{0, 0}, c, {0, 0}}, {{w, 0}, c, {1, 0}}, {{w, h}, c, {1, 1}}, {{0, h}, c, {0, 1}}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_SetTextureBlendMode(white, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer, white, v, 4, indices, 6);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
    SDL_RenderFillRect(renderer, nullptr);
}

void SdlRenderer::endFrame() {
    lastDrawCalls_ = drawCalls_;
    lastQuads_ = quads_;
    lastBlits_ = blits_;
}

}  // namespace engine::sdl
