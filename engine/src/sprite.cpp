// Sprites draw one textured quad the size of their image.
#include "engine/sprite.h"

#include "engine/director.h"
#include "engine/renderer.h"
#include "engine/texture.h"

namespace engine {

std::unique_ptr<Sprite> Sprite::create(const std::string& image) { return std::make_unique<Sprite>(image); }

Sprite::Sprite(const std::string& image) {
    anchor_ = {0.5f, 0.5f};
    setTexture(image);
}

void Sprite::setTexture(const std::string& image) {
    setTextureObject(Director::getInstance()->textures().get(image), image);
}

void Sprite::setTextureObject(std::shared_ptr<Texture> t, std::string name) {
    texture_ = std::move(t);
    image_ = std::move(name);
    contentSize_ = texture_ ? texture_->size() : Size{};
}

void Sprite::draw(RenderContext& ctx, const AffineTransform& world) {
    if (!texture_ || opacity() == 0) return;
    const Size s = contentSize_;
    const Vec2 corners[4] = {world.apply(Vec2{0, 0}), world.apply(Vec2{s.width, 0}),
                             world.apply(Vec2{s.width, s.height}), world.apply(Vec2{0, s.height})};
    const Color3B c = color();
    ctx.quad(texture_.get(), blend_, corners, c.r, c.g, c.b, uint8_t(opacity()));
}

}  // namespace engine
