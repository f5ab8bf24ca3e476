// The frame every screen shares.
#include "ScreenFrame.h"

#include "Music.h"
#include "engine/director.h"
#include "engine/log.h"

// With no view set it falls back to 768 x 1024, so the divisions by this size still have something
// to work with.
engine::Size ScreenFrame::designSize() {
    engine::View* view = engine::Director::getInstance()->view();
    return view ? view->designSize() : engine::Size{768, 1024};
}

// Must run before any node is placed: the scales start at 0, and design() and addSprite() multiply
// by them.
void ScreenFrame::setUpScreen() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size designed = designSize();
    // Each axis has its own scale, so the design is stretched to fill the screen: 1536 x 1536
    // visible over 768 x 1024 gives 2 and 1.5.
    designScaleX = visible.width / designed.width;
    designScaleY = visible.height / designed.height;

    auto listener = std::make_shared<engine::TouchListener>();
    listener->onBegan = [this](const engine::Touch& t) {
        onTouchBegan(t);
        return true;
    };
    listener->onMoved = [this](const engine::Touch& t) { onTouchMoved(t); };
    listener->onEnded = [this](const engine::Touch& t) { onTouchEnded(t); };
    // Unlike the other handlers this converts nothing, so touchLocation keeps the point of the
    // last began, moved or ended touch.
    listener->onCancelled = [this](const engine::Touch&) {
        engine::log("touch cancelled");
        touchCancelled();
    };
    listener->onDropped = [this] { touchCancelled(); };
    addTouchListener(std::move(listener));
}

// --- touches: view -> GL -> the layer's space, then the screen's own logic ---

void ScreenFrame::onTouchBegan(const engine::Touch& touch) {
    touchLocation = convertToNodeSpace(engine::Director::getInstance()->convertToGL(touch.locationInView()));
    touchBegan();
}

void ScreenFrame::onTouchMoved(const engine::Touch& touch) {
    touchLocation = convertToNodeSpace(engine::Director::getInstance()->convertToGL(touch.locationInView()));
    touchMoved();
}

void ScreenFrame::onTouchEnded(const engine::Touch& touch) {
    touchLocation = convertToNodeSpace(engine::Director::getInstance()->convertToGL(touch.locationInView()));
    // This point serves the log line alone; the handler works from touchLocation.
    const engine::Vec2 gl = touch.location();
    engine::log("x==>%f,y==>%f", double(gl.x), double(gl.y));
    touchEnded();
}

void ScreenFrame::clickedSound() {
    if (!leaving_) doctor::playClick();
}

void ScreenFrame::playSound(const char* file) {
    if (!leaving_) doctor::playSound(file);
}

// --- placing ---

engine::Vec2 ScreenFrame::centre() const {
    const engine::Size v = engine::Director::getInstance()->getVisibleSize();
    return {v.width / 2, v.height / 2};
}

// Reads the visible size at each call, where design() uses the scales stored by setUpScreen().
engine::Vec2 ScreenFrame::screenPoint(float x, float y) const {
    const engine::Size v = engine::Director::getInstance()->getVisibleSize();
    const engine::Size designed = designSize();
    return {x * v.width / designed.width, y * v.height / designed.height};
}

// The position is used as given, so callers scale it first; only the size is multiplied by the
// design scales here.
engine::Sprite* ScreenFrame::addSprite(const char* name, std::string_view image, engine::Vec2 position, int z,
                                       float scale, bool visible) {
    auto* s = addChild(engine::Sprite::create(image), z);
    s->setName(name);
    s->setPosition(position);
    s->setScale(scale * designScaleX, scale * designScaleY);
    s->setVisible(visible);
    return s;
}

// --- pulses ---

engine::ActionPtr ScreenFrame::pulse(float duration, float factor) const {
    return pulseBetween(duration, factor, 1.0f);
}

// Both targets are absolute, so rounds never add up. A sprite's own scale from addSprite() is not
// kept: one added at 0.3 would pulse around the full design scale.
engine::ActionPtr ScreenFrame::pulseBetween(float duration, float from, float to) const {
    const float sx = designScaleX, sy = designScaleY;
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(duration, from * sx, from * sy), engine::ScaleTo::create(duration, to * sx, to * sy)));
}

engine::ActionPtr ScreenFrame::pressPulse(float duration, float factor) const {
    // The products are formed in double precision and stored as floats.
    const float fx = float(double(factor) * double(designScaleX)), fy = float(double(factor) * double(designScaleY));
    // With factor 1.1 and a design scale of 2 the node goes to 2.2, then back to 2, whatever scale
    // it started from.
    return engine::Sequence::create(engine::ScaleTo::create(duration, fx, fy),
                                    engine::ScaleTo::create(duration, designScaleX, designScaleY));
}
