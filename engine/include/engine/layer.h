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
        if (!layer) return nullptr;
        const Building building;
        if (!layer->init()) return nullptr;
        return layer;
    }

    // True while a layer's build runs: a screen built now lays out in the
    // frame as it is, even from inside a running screen's handler.
    static bool isBuilding() { return buildDepth_ > 0; }

private:
    struct Building {
        Building() { ++buildDepth_; }
        ~Building() { --buildDepth_; }
        Building(const Building&) = delete;
        Building& operator=(const Building&) = delete;
    };
    static int buildDepth_;

    std::function<void()> backHandler_;
};

class Scene : public Node {
public:
    Scene();
    static std::unique_ptr<Scene> create() { return std::make_unique<Scene>(); }
    const char* kind() const override { return "Scene"; }
    // The frame's visible size when the scene was made: the space its
    // screen is built and drawn in for as long as it lives.
    Size visibleSize() const { return visibleSize_; }

    // The name scripts and traces know the scene by: its layer's class.
    void setClassName(std::string n) { className_ = std::move(n); }
    const std::string& className() const { return className_; }

private:
    Size visibleSize_;
    std::string className_ = "Scene";
};

}  // namespace engine
