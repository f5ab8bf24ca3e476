// Batched textured triangles through SDL_RenderGeometry.
#include "engine/sdl/sdl_renderer.h"

#include "engine/sdl/sdl_texture.h"

namespace engine::sdl {

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer),
      premultiplied_(SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD)) {}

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
    drawCalls_ = 0;
    quads_ = 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::drawTriangles(const Texture* texture, BlendMode blend, const Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount) {
    SDL_Texture* handle = nullptr;
    if (texture) {
        // A texture without a handle is an estimated empty box (a label
        // whose font could not be loaded): nothing to draw.
        const auto* sdlTexture = dynamic_cast<const SdlTexture*>(texture);
        if (!sdlTexture || !sdlTexture->handle()) return;
        handle = sdlTexture->handle();
        // Renderers without custom blend modes (the software one) fall back
        // to plain alpha blending.
        if (SDL_SetTextureBlendMode(handle, sdlBlend(blend)) != 0) SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    } else if (SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend)) != 0) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    scratch_.resize(size_t(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        scratch_[size_t(i)] = SDL_Vertex{{v.x, v.y}, {v.r, v.g, v.b, v.a}, {v.u, v.v}};
    }
    SDL_RenderGeometry(renderer_, handle, scratch_.data(), vertexCount, indices, indexCount);
    ++drawCalls_;
    quads_ += vertexCount / 4;
}

void SdlRenderer::fillFrame(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (a == 0) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, r, g, b, a);
    SDL_RenderFillRect(renderer_, nullptr);
    ++drawCalls_;
}

void SdlRenderer::endFrame() {
    lastDrawCalls_ = drawCalls_;
    lastQuads_ = quads_;
}

}  // namespace engine::sdl
