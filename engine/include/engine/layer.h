// Layers and scenes: full-screen containers at (0, 0) with the visible size
// as content size and no anchor offset. Each screen is a Layer subclass whose
// init() builds it and returns false on failure.
//
//   class Title : public engine::Layer {
//       bool init() override { if (!Layer::init()) return false; ...; return true; }
//   };
//   auto scene = engine::Scene::create();
//   if (auto layer = engine::Layer::create<Title>()) scene->addChild(std::move(layer));
#pragma once

#include <functional>
#include <memory>
#include <new>

#include "engine/node.h"

namespace engine {

class Layer : public Node {
public:
    Layer();
    // Base set-up: takes the visible size as content size.
    virtual bool init();
    const char* kind() const override { return "Layer"; }

    // What Back (the system's back button or gesture) does on this screen.
    // A layer without a handler leaves Back to the system (Director::queueBack).
    void setBackHandler(std::function<void()> handler) { backHandler_ = std::move(handler); }
    const std::function<void()>& backHandler() const { return backHandler_; }

    // Allocates without throwing, builds, and gives the layer back only when
    // init() succeeded.
    template <class T>
    static std::unique_ptr<T> create() {
        std::unique_ptr<T> layer(new (std::nothrow) T());
        if (!layer || !layer->init()) return nullptr;
        return layer;
    }

private:
    std::function<void()> backHandler_;
};

class Scene : public Node {
public:
    Scene();
    static std::unique_ptr<Scene> create() { return std::make_unique<Scene>(); }
    const char* kind() const override { return "Scene"; }

    // The name scripts and traces know the scene by: its layer's class.
    void setClassName(std::string n) { className_ = std::move(n); }
    const std::string& className() const { return className_; }

private:
    std::string className_ = "Scene";
};

}  // namespace engine
