// Sprites: a node that draws one image. Content size is the image's size and
// the anchor is the centre.
//
//   auto* body = layer->addChild(engine::Sprite::create("all_level_body.png"));
//   body->setTexture("sprey.png");   // swaps the image; content size follows
//
// An image swapped out leaves the texture cache at once, unless something
// else still holds it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/node.h"

namespace engine {

class Texture;

enum class BlendMode { Alpha, Additive, Premultiplied, None };

class Sprite : public Node {
public:
    static std::unique_ptr<Sprite> create(std::string_view image);
    explicit Sprite(std::string_view image);

    // Asking for the image on show looks nothing up.
    void setTexture(std::string_view image);
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void setBlendMode(BlendMode m) { blend_ = m; }
    BlendMode blendMode() const { return blend_; }

    void draw(RenderContext& ctx, const AffineTransform& world) override;
    const char* kind() const override { return "Sprite"; }
    std::string imageName() const override { return image_; }

protected:
    Sprite() { anchor_ = {0.5f, 0.5f}; }
    void setTextureObject(std::shared_ptr<Texture> t, std::string name);

private:
    std::string image_;
    std::shared_ptr<Texture> texture_;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace engine
