// The tree walk that turns nodes into batched quads.
#include "engine/renderer.h"

#include "engine/node.h"
#include "engine/texture.h"

namespace engine {

// Gathers the quads of a node tree into shared vertex and index arrays, cut into batches wherever
// the texture or the blend mode changes. The walk starts from the root's parent transform and
// carries the world transform down, and a visible node's draw adds its quads on the way. Nothing
// reaches the renderer until the flush, which submits the batches in the order they were begun and
// empties the arrays, so paint order is walk order.
void RenderContext::quad(const Texture* image, BlendMode blend, const Vec2 corners[4], uint8_t r, uint8_t g,
                         uint8_t b, uint8_t a, float u0, float v0, float u1, float v1) {
    if (image) image->awaitPixels();
    const Texture* texture = image ? &image->page() : nullptr;
    if (image && texture != image) {
        // From the image's own 0..1 to its rectangle on the page.
        const float du = image->u1() - image->u0(), dv = image->v1() - image->v0();
        // An image spanning 0.25 to 0.5 of its page has du 0.25, so its own 0..1 becomes
        // 0.25..0.5.
        u0 = image->u0() + u0 * du;
        u1 = image->u0() + u1 * du;
        v0 = image->v0() + v0 * dv;
        v1 = image->v0() + v1 * dv;
    }
    // Only the last batch may grow: adding to an earlier one would paint this quad beneath what
    // came between.
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().blend != blend) {
        const UvOnTexture uv = texture ? texture->uvOnTexture() : UvOnTexture{};
        batches_.push_back(Batch{texture, blend, int(vertices_.size()), 0, int(indices_.size()), 0, uv});
    }
    Batch& batch = batches_.back();
    const int base = batch.vertexCount;
    const UvOnTexture& uv = batch.uv;
    // Texture v runs down the image while design y runs up.
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {v1, v1, v0, v0};
    for (int i = 0; i < 4; ++i) {
        const float x = offset.x + corners[i].x * scale, y = offset.y + (visibleHeight - corners[i].y) * scale;
        vertices_.push_back(Vertex{x, y, r, g, b, a, us[i] * uv.scaleU + uv.nudgeU, vs[i] * uv.scaleV + uv.nudgeV});
    }
    // Indices count from the batch's first vertex, as flush passes them: a second quad has base 4
    // and gives 4, 5, 6, 4, 6, 7.
    const int idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    indices_.insert(indices_.end(), idx, idx + 6);
    batch.vertexCount += 4;
    batch.indexCount += 6;
}

void RenderContext::flush() {
    if (renderer) {
        for (const Batch& b : batches_) {
            // A picture the walk waited for after this batch began may have
            // grown the page's texture: its coordinates follow.
            const UvOnTexture now = b.texture ? b.texture->uvOnTexture() : UvOnTexture{};
            if (now != b.uv) {
                for (int i = b.firstVertex; i < b.firstVertex + b.vertexCount; ++i) {
                    Vertex& v = vertices_[size_t(i)];
                    // Undoes the mapping the vertices were stored with, then applies the present
                    // one: with no nudge and a scale gone from 1 to 0.5, 0.5 becomes 0.25.
                    v.u = (v.u - b.uv.nudgeU) / b.uv.scaleU * now.scaleU + now.nudgeU;
                    v.v = (v.v - b.uv.nudgeV) / b.uv.scaleV * now.scaleV + now.nudgeV;
                }
            }
            renderer->drawTriangles(b.texture, b.blend, vertices_.data() + b.firstVertex, b.vertexCount,
                                    indices_.data() + b.firstIndex, b.indexCount);
        }
    }
    batches_.clear();
    vertices_.clear();
    indices_.clear();
}

namespace {

void drawNode(Node& node, RenderContext& ctx, const AffineTransform& parentWorld) {
    if (!node.isVisible()) return;
    const AffineTransform world = parentWorld * node.nodeToParentTransform();
    const auto& kids = node.children();
    size_t i = 0;
    // Children below zero go behind their parent. The loop stops at the first other child, so it
    // relies on rising z order.
    for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) drawNode(*kids[i], ctx, world);
    node.draw(ctx, world);
    for (; i < kids.size(); ++i) drawNode(*kids[i], ctx, world);
}

}  // namespace

void drawTree(Node& root, RenderContext& ctx) {
    AffineTransform parent = AffineTransform::identity();
    if (Node* p = root.parent()) parent = p->nodeToWorldTransform();
    drawNode(root, ctx, parent);
}

}  // namespace engine
