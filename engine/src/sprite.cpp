// Sprites draw one textured quad the size of their image.
#include "engine/sprite.h"

#include "engine/director.h"
#include "engine/renderer.h"
#include "engine/texture.h"

namespace engine {

std::unique_ptr<Sprite> Sprite::create(std::string_view image) { return std::make_unique<Sprite>(image); }

Sprite::Sprite(std::string_view image) {
    anchor_ = {0.5f, 0.5f};
    setTexture(image);
}

void Sprite::setTexture(std::string_view image) {
    // The cache keeps a held texture under its name, so the same name would
    // give back the same texture.
    if (!texture_ || image_.empty() || image != image_) {
        TextureCache& cache = Director::getInstance()->textures();
        // The image swapped out is given back unless something else shows
        // it: a wardrobe of sixty items holds only the few on show. It goes
        // before the new one is asked for, so the new one can take the room
        // it leaves on its atlas page instead of making the page grow (the
        // draw waits for the new one's pixels, so the old ones never show).
        std::shared_ptr<Texture> previous = std::move(texture_);
        if (!image_.empty()) cache.giveBack(std::move(previous));
        image_.assign(image.data(), image.size());
        texture_ = cache.get(image_);
        if (previous != texture_) cache.giveBack(std::move(previous));
    }
    contentSize_ = texture_ ? texture_->size() : Size{};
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
