// What every screen shares: the scene factory, the touch conversion into the
// layer's space, the design-space placement and the pulses.
//
//   auto scene = doctor::makeScene<HelloWorld>("HelloWorld");   // null if the build failed
//   touchLocation = doctor::touchInLayer(*this, touch);
//   sprite->setPosition(doctor::design(designScaleX, designScaleY, 236, 405));
#pragma once

#include <memory>

#include "engine/action.h"
#include "engine/layer.h"
#include "engine/touch.h"

namespace doctor {

// A new scene holding a freshly built layer of class T, or nothing when the
// layer could not be built (the caller then keeps the running scene).
template <class T>
std::unique_ptr<engine::Scene> makeScene(const char* className) {
    auto layer = engine::Layer::create<T>();
    if (!layer) return nullptr;
    auto scene = engine::Scene::create();
    scene->setClassName(className);
    scene->addChild(std::move(layer));
    return scene;
}

// View location -> GL -> the layer's node space.
engine::Vec2 touchInLayer(const engine::Node& layer, const engine::Touch& touch);

inline engine::Vec2 design(float sx, float sy, float x, float y) { return {x * sx, y * sy}; }

// Forever: scale-to `duration` to `factor` times the design scale, then back.
engine::ActionPtr pulse(float sx, float sy, float duration, float factor);
// Forever: scale-to `duration` to `from` times the design scale, then to `to`.
engine::ActionPtr pulseBetween(float sx, float sy, float duration, float from, float to);
// Once: scale-to `duration` to `factor` times the design scale, then back.
engine::ActionPtr pressPulse(float sx, float sy, float duration, float factor);

// Every level and menu screen replaces the running scene through these.
void replaceWith(std::unique_ptr<engine::Scene> scene, float fade);

}  // namespace doctor

namespace doctor {

// The debug lines every screen writes at the end of a touch.
void logTouchEnded(const engine::Touch& touch);
void logTouchCancelled();

}  // namespace doctor
