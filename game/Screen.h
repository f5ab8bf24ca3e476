// Moving between screens: every screen's scene factory and every scene change.
//
//   auto scene = doctor::makeScene<HelloWorld>("HelloWorld");   // null if the build failed
//   doctor::replaceWith(LevelScreen::createScene(), 1.0f);
#pragma once

#include <memory>

#include "engine/director.h"
#include "engine/layer.h"

namespace doctor {

// A new scene holding a freshly built layer of class T, or nothing when the
// layer could not be built (the caller then keeps the running scene).
template <class T>
std::unique_ptr<engine::Scene> makeScene(const char* className) {
    engine::Director::getInstance()->textures().beginScreen();
    auto layer = engine::Layer::create<T>();
    if (!layer) return nullptr;
    auto scene = engine::Scene::create();
    scene->setClassName(className);
    scene->addChild(std::move(layer));
    return scene;
}

// Every level and menu screen replaces the running scene through this.
void replaceWith(std::unique_ptr<engine::Scene> scene, float fade);

}  // namespace doctor
