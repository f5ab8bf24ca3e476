// The engine's Renderer on SDL_Renderer: each batch of quads the core hands
// over becomes one SDL_RenderGeometry call, so position, anchor, scale,
// rotation, skew, opacity and colour all come out of the vertices. Draw
// calls are counted per frame. On a GPU renderer, solid colours (the fade,
// the bars) are drawn with the sprites' shader from one white pixel: a
// shader of their own would be compiled the first time one shows, in the
// first frame of the first fade.
//
//   engine::sdl::SdlRenderer renderer(display);
//   director.setRenderer(std::make_unique<engine::sdl::SdlRenderer>(display));
//   renderer.drawCallsLastFrame();
#pragma once

#include <memory>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/renderer.h"
#include "engine/sdl/sdl_display.h"
#include "engine/sdl/sdl_texture.h"

namespace engine::sdl {

class SdlRenderer : public Renderer {
public:
    // Draws on the display's current renderer.
    explicit SdlRenderer(SdlDisplay& display, bool blitRectangles = false);

    void beginFrame(int widthPx, int heightPx) override;
    void drawTriangles(const Texture* texture, BlendMode blend, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override;
    void fillFrame(uint8_t r, uint8_t g, uint8_t b, uint8_t a) override;
    void endFrame() override;

    int drawCalls() const { return drawCalls_; }                  // this frame so far
    int drawCallsLastFrame() const { return lastDrawCalls_; }
    int quadsLastFrame() const { return lastQuads_; }
    // Quads the software renderer blitted instead of filling (0 on a GPU).
    int blitsLastFrame() const { return lastBlits_; }
    SDL_Renderer* handle() const { return handle_->get(); }

private:
    SDL_BlendMode sdlBlend(BlendMode mode) const;
    // Blits quad `q` of the batch if it is a rectangle of one colour.
    bool blitQuad(SDL_Texture* handle, int handleW, int handleH, const Vertex* q);

    void checkBlits();
    // The white pixel solid colours are drawn from on a GPU; null on the
    // software renderer, which fills them directly.
    SDL_Texture* whitePixel();

    std::shared_ptr<const RendererHandle> handle_;
    unsigned blitsChecked_ = ~0u;  // the renderer generation blitRectangles_ is for
    SDL_BlendMode premultiplied_;
    std::vector<SDL_Vertex> scratch_;
    std::vector<int> indexScratch_;
    bool wantBlits_ = false;
    bool blitRectangles_ = false;
    bool software_ = false;
    std::unique_ptr<SdlTexture> white_;
    int drawCalls_ = 0, quads_ = 0, blits_ = 0;
    int lastDrawCalls_ = 0, lastQuads_ = 0, lastBlits_ = 0;
};

}  // namespace engine::sdl
