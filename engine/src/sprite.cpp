// Sprites draw one textured quad the size of their image.
#include "engine/sprite.h"

#include "engine/director.h"
#include "engine/renderer.h"
#include "engine/texture.h"

namespace engine {

std::unique_ptr<Sprite> Sprite::create(std::string_view image) { return std::make_unique<Sprite>(image); }

Sprite::Sprite(std::string_view image) {
    setAnchorPoint({0.5f, 0.5f});
    setTexture(image);
}

void Sprite::setTexture(std::string_view image) {
    // The cache keeps a held texture under its name, so the same name would
    // give back the same texture.
    if (!texture_ || image_.empty() || image != image_) {
        TextureCache& cache = Director::getInstance()->textures();
        // The image swapped out is given back unless something else shows
        // it: a wardrobe of sixty items holds only the few on show. It goes
        // before a new one is loaded, so the new one can take the room it
        // leaves on its atlas page instead of making the page grow (the
        // draw waits for the new one's pixels, so the old ones never show).
        // The one held ahead has its room already: the old one, if it is
        // up, stays on show until the new one's pixels are.
        std::shared_ptr<Texture> previous = std::move(texture_);
        const bool named = !image_.empty();
        image_.assign(image.data(), image.size());
        if (previous && !previous->arePixelsPending() && ahead_ && ahead_->name() == image_) {
            letGo(drawn_);
            drawn_ = std::move(previous);
        }
        if (named) cache.giveBack(std::move(previous));
        texture_ = cache.get(image_);
        if (ahead_ == texture_) ahead_.reset();
        if (previous != texture_) cache.giveBack(std::move(previous));
    }
    if (drawn_ && (drawn_ == texture_ || !texture_ || !texture_->arePixelsPending())) letGo(drawn_);
    setContentSize(texture_ ? texture_->size() : Size{});
}

void Sprite::keepAhead(std::string_view image) {
    if (ahead_ && ahead_->name() == image) return;
    letGo(ahead_);
    if (image.empty() || image == image_) return;
    ahead_ = Director::getInstance()->textures().get(std::string(image));
}

void Sprite::letGo(std::shared_ptr<Texture>& held) {
    if (held) Director::getInstance()->textures().giveBack(std::move(held));
    held.reset();
}

void Sprite::setTextureObject(std::shared_ptr<Texture> t, std::string name) {
    letGo(drawn_);
    texture_ = std::move(t);
    image_ = std::move(name);
    setContentSize(texture_ ? texture_->size() : Size{});
}

void Sprite::draw(RenderContext& ctx, const AffineTransform& world) {
    if (!texture_ || opacity() == 0) return;
    const Texture* picture = texture_.get();
    const Size size = contentSize();
    Size s = size;
    Vec2 from{0, 0};
    if (drawn_) {
        if (texture_->arePixelsPending() && !drawn_->arePixelsPending() && !ctx.waitForEveryPicture) {
            // The old picture about the same anchor point, at its own size.
            picture = drawn_.get();
            s = drawn_->size();
            const Vec2 a = anchorPoint();
            from = {a.x * (size.width - s.width), a.y * (size.height - s.height)};
            ++ctx.oldPicturesShown;
        } else {
            letGo(drawn_);
        }
    }
    const Vec2 corners[4] = {world.apply(from), world.apply(Vec2{from.x + s.width, from.y}),
                             world.apply(Vec2{from.x + s.width, from.y + s.height}),
                             world.apply(Vec2{from.x, from.y + s.height})};
    const Color3B c = color();
    ctx.quad(picture, blend_, corners, c.r, c.g, c.b, uint8_t(opacity()));
}

}  // namespace engine
