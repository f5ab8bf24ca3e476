// Sprites: a node that draws one image. Content size is the image's size and
// the anchor is the centre.
//
//   auto* body = layer->addChild(engine::Sprite::create("all_level_body.png"));
//   body->setTexture("sprey.png");   // swaps the image; content size follows
//
// An image swapped out leaves the texture cache at once, unless something
// else still holds it. A sprite that steps through pictures in a known
// order holds the next one ahead, so it is decoded before it is asked for:
//
//   dress->setTexture("L7_cloths_02.png");
//   dress->keepAhead("L7_cloths_03.png");   // decoded meanwhile, one at a time
//
// The picture held ahead, swapped in while its pixels are still on their
// way, is drawn once they are up: until then the sprite draws its old
// picture, at its own size, where it stood (a screenshot's frame waits, see
// Director::drawEveryPictureUp). The sprite's state (image name, content
// size) is the new one's at once. Any other picture swapped in is waited
// for by the draw, so an animation never shows a frame late.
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
    // Holds `image` until setTexture asks for it; one at a time, a new one
    // giving back the last.
    void keepAhead(std::string_view image);
    const std::shared_ptr<Texture>& aheadTexture() const { return ahead_; }
    // The picture the sprite draws while its own is on its way, or null.
    const std::shared_ptr<Texture>& drawnInstead() const { return drawn_; }
    void setBlendMode(BlendMode m) { blend_ = m; }
    BlendMode blendMode() const { return blend_; }

    void draw(RenderContext& ctx, const AffineTransform& world) override;
    const char* kind() const override { return "Sprite"; }
    std::string imageName() const override { return image_; }

protected:
    Sprite() { setAnchorPoint({0.5f, 0.5f}); }
    void setTextureObject(std::shared_ptr<Texture> t, std::string name);

private:
    // Drops `held` and gives it back to the texture cache.
    static void letGo(std::shared_ptr<Texture>& held);

    std::string image_;
    std::shared_ptr<Texture> texture_;
    std::shared_ptr<Texture> ahead_;
    std::shared_ptr<Texture> drawn_;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace engine
