// Shared screen helpers.
#include "Screen.h"

#include "engine/director.h"
#include "engine/log.h"

namespace doctor {

engine::Vec2 touchInLayer(const engine::Node& layer, const engine::Touch& touch) {
    const engine::Vec2 gl = engine::Director::getInstance()->convertToGL(touch.locationInView());
    return layer.convertToNodeSpace(gl);
}

engine::ActionPtr pulse(float sx, float sy, float duration, float factor) {
    return pulseBetween(sx, sy, duration, factor, 1.0f);
}

engine::ActionPtr pulseBetween(float sx, float sy, float duration, float from, float to) {
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(duration, from * sx, from * sy), engine::ScaleTo::create(duration, to * sx, to * sy)));
}

engine::ActionPtr pressPulse(float sx, float sy, float duration, float factor) {
    // The products are formed in double precision and stored as floats.
    const float fx = float(double(factor) * double(sx)), fy = float(double(factor) * double(sy));
    return engine::Sequence::create(engine::ScaleTo::create(duration, fx, fy),
                                    engine::ScaleTo::create(duration, sx, sy));
}

void replaceWith(std::unique_ptr<engine::Scene> scene, float fade) {
    engine::Director::getInstance()->replaceScene(std::move(scene), fade);
}

}  // namespace doctor

namespace doctor {

void logTouchEnded(const engine::Touch& touch) {
    const engine::Vec2 gl = touch.location();
    engine::log("x==>%f,y==>%f", double(gl.x), double(gl.y));
}

void logTouchCancelled() { engine::log("touch cancelled"); }

}  // namespace doctor
