/*
 * Draws the running scene into text instead of onto the screen. A substitute renderer goes into
 * the render context, the engine's own tree walk draws through it, and each draw call is appended
 * as one JSON batch. The writer lives for a single call, so texture numbers from two results
 * cannot be compared.
 */
#include "frame_quads.h"

#include <cstdio>
#include <cstring>
#include <map>

#include <SDL2/SDL.h>

#include "engine/renderer.h"
#include "engine/sdl/sdl_texture.h"

namespace web {
namespace {

class QuadWriter : public engine::Renderer {
public:
    void drawTriangles(const engine::Texture* texture, engine::BlendMode blend, const engine::Vertex* vertices,
                       int vertexCount, const int* indices, int indexCount) override {
        out_ += out_.empty() ? "" : ",";
        out_ += "{\"texture\":" + textureOf(texture) + ",\"additive\":";
        out_ += blend == engine::BlendMode::Additive ? "true" : "false";
        out_ += ",\"vertices\":[";
        for (int i = 0; i < vertexCount; ++i) {
            const engine::Vertex& v = vertices[i];
            uint32_t rgba = 0;
            // Takes the four bytes starting at r as one integer; WebAssembly is little-endian, so
            // r lands in the lowest byte.
            std::memcpy(&rgba, &v.r, 4);
            out_ += (i ? "," : "") + number(v.x) + "," + number(v.y) + "," + std::to_string(rgba) + "," +
                    number(v.u) + "," + number(v.v);
        }
        out_ += "],\"indices\":[";
        for (int i = 0; i < indexCount; ++i) out_ += (i ? "," : "") + std::to_string(indices[i]);
        out_ += "]}";
    }
    void fillFrame(uint8_t, uint8_t, uint8_t, uint8_t) override {}
    const std::string& batches() const { return out_; }

private:
    static std::string number(float f) {
        char text[32];
        std::snprintf(text, sizeof text, "%.6g", double(f));
        return text;
    }
    // Gives the texture's value and the size member behind it as one fragment, such as
    // 0,"size":[64,32].
    std::string textureOf(const engine::Texture* texture) {
        const auto* sdl = dynamic_cast<const engine::sdl::SdlTexture*>(texture);
        if (!sdl || !sdl->handle()) return "null,\"size\":null";
        int w = 0, h = 0;
        SDL_QueryTexture(sdl->handle(), nullptr, nullptr, &w, &h);
        // A known handle keeps its number; a new one takes the map's size before insertion, so
        // numbers run 0, 1, 2 by first use.
        const auto [at, added] = numbers_.emplace(sdl->handle(), int(numbers_.size()));
        return std::to_string(at->second) + ",\"size\":[" + std::to_string(w) + "," + std::to_string(h) + "]";
    }
    std::string out_;
    std::map<SDL_Texture*, int> numbers_;
};

}  // namespace

std::string frameQuadsJson(engine::Director& director) {
    QuadWriter writer;
    engine::Scene* scene = director.runningScene();
    if (scene) {
        engine::RenderContext ctx;
        ctx.renderer = &writer;
        ctx.scale = director.view()->scaleY();
        ctx.visibleHeight = director.getVisibleSize().height;
        engine::drawTree(*scene, ctx);
        // Has to precede batches(), so that quads still held by the context reach the writer.
        ctx.flush();
    }
    const engine::Size frame = director.view()->frameSize();
    return "{\"frame\":[" + std::to_string(int(frame.width)) + "," + std::to_string(int(frame.height)) +
           "],\"batches\":[" + writer.batches() + "]}";
}

}  // namespace web
