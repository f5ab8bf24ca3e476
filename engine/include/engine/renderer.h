// Drawing: the core walks the scene and turns nodes into textured triangles in
// pixel coordinates; a Renderer backend submits them. Consecutive quads of one
// texture and blend mode are sent in one call.
//
//   engine::CountingRenderer r;       // no display: counts calls and quads
//   director.setRenderer(std::make_unique<engine::CountingRenderer>());
#pragma once

#include <cstdint>
#include <vector>

#include "engine/geometry.h"
#include "engine/sprite.h"
#include "engine/texture.h"

namespace engine {

class Texture;
class Node;

// Laid out as SDL's own vertex, so a batch goes to SDL as it was written.
struct Vertex {
    float x, y;          // pixels, origin top-left
    uint8_t r, g, b, a;
    float u, v;          // on what the renderer binds (Texture::uvOnTexture)
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame(int widthPx, int heightPx) { (void)widthPx; (void)heightPx; }
    // Indexed triangles with one texture (null: untextured) and blend mode;
    // the texture is a page (Texture::page()) and u, v are on what it binds
    // now (its uvOnTexture()).
    virtual void drawTriangles(const Texture* texture, BlendMode blend, const Vertex* vertices,
                               int vertexCount, const int* indices, int indexCount) = 0;
    // Covers the whole frame with one colour (the fade's black).
    virtual void fillFrame(uint8_t r, uint8_t g, uint8_t b, uint8_t a) = 0;
    virtual void endFrame() {}
};

class CountingRenderer : public Renderer {
public:
    void beginFrame(int, int) override { drawCalls = 0; quads = 0; fills = 0; }
    void drawTriangles(const Texture*, BlendMode, const Vertex*, int vertexCount, const int*, int) override {
        ++drawCalls;
        quads += vertexCount / 4;
    }
    void fillFrame(uint8_t, uint8_t, uint8_t, uint8_t a) override { ++fills; lastFillAlpha = a; }
    int drawCalls = 0;
    int quads = 0;
    int fills = 0;
    int lastFillAlpha = 0;
};

// Collects the frame's quads in batches, a new one whenever texture or blend
// changes, and hands them to the renderer only at flush(): every picture
// the walk waits for (Texture::awaitPixels) is then up before the frame's
// first draw call, so no upload lands on a page the frame already drew from
// (a GPU would have to finish that drawing first).
struct RenderContext {
    Renderer* renderer = nullptr;
    float scale = 1;          // pixels per design unit
    float visibleHeight = 0;  // design units; flips y to the top-left origin
    Vec2 offset;              // pixels: where the design space's top-left corner lies
    // A sprite whose new picture is still on its way draws its old one
    // (Sprite::draw), unless the frame must show every picture as the scene
    // holds it (a screenshot): then the walk waits for them.
    bool waitForEveryPicture = false;
    int oldPicturesShown = 0;  // sprites that drew their old picture, since the director's draw began

    // corners: bottom-left, bottom-right, top-right, top-left in design units;
    // u and v span the image, whichever page it lies on.
    void quad(const Texture* image, BlendMode blend, const Vec2 corners[4], uint8_t r, uint8_t g,
              uint8_t b, uint8_t a, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1);
    void flush();

private:
    struct Batch {
        const Texture* texture;
        BlendMode blend;
        int firstVertex, vertexCount, firstIndex, indexCount;  // indices count from firstVertex
        UvOnTexture uv;  // as the batch's vertices were written
    };
    std::vector<Batch> batches_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

// Draws a tree: invisible nodes and their children are skipped; children with
// negative z-order come before their parent.
void drawTree(Node& root, RenderContext& ctx);

}  // namespace engine
