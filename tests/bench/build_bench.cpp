// Building each screen with its images already in the texture cache, beside
// creating the same nodes bare (cold builds are in cold_build_bench.cpp).
//
// "Bare" is the tree the build leaves, made again node by node: each node
// of the same engine class (a screen's own layer class counts as a Layer),
// created through the engine's own factory with the same image, particle
// description or text, given the same state (name, tag, position, anchor,
// content size, scale, rotation, skew, visibility, opacity, colour, blend
// mode; a menu item's enabled flag, a scene's class name) and added to its
// parent with the same z-order, parents before children. What an engine
// class does by itself on creation is in (a menu's own touch listener);
// what the screen adds beyond its nodes is not: running actions, timers,
// the screen's touch listeners, menu callbacks, sounds, host calls.
#include <benchmark/benchmark.h>

#include "alloc_count.h"
#include "phone.h"

namespace {

using bench::Phone;
using bench::Screen;

enum class Kind { Node, Scene, Layer, Sprite, MenuItemImage, Label, Menu, ParticleSystem };

// One node of a built scene, as far as bare creation can give it back.
struct BareNode {
    Kind kind = Kind::Node;
    int parent = -1;  // index of an earlier node; -1 for the root
    std::string name;
    std::string image;     // sprite or normal image; the particle description
    std::string selected;  // a menu item's selected image
    std::string text, font;
    float fontSize = 0;
    std::string className;
    int tag = -1;
    engine::Vec2 position, anchor;
    engine::Size contentSize;
    float scaleX = 1, scaleY = 1, rotation = 0, skewX = 0, skewY = 0;
    bool visible = true;
    int opacity = 255;
    engine::Color3B color;
    int z = 0;
    engine::BlendMode blend = engine::BlendMode::Alpha;
    bool enabled = true;
};

Kind kindOf(const engine::Node& n) {
    if (dynamic_cast<const engine::Label*>(&n)) return Kind::Label;
    if (dynamic_cast<const engine::MenuItemImage*>(&n)) return Kind::MenuItemImage;
    if (dynamic_cast<const engine::Sprite*>(&n)) return Kind::Sprite;
    if (dynamic_cast<const engine::Menu*>(&n)) return Kind::Menu;
    if (dynamic_cast<const engine::Layer*>(&n)) return Kind::Layer;
    if (dynamic_cast<const engine::Scene*>(&n)) return Kind::Scene;
    if (dynamic_cast<const engine::ParticleSystem*>(&n)) return Kind::ParticleSystem;
    return Kind::Node;
}

void record(const engine::Node& n, int parent, std::vector<BareNode>& out) {
    BareNode b;
    b.kind = kindOf(n);
    b.parent = parent;
    b.name = n.name();
    b.tag = n.tag();
    b.position = n.position();
    b.anchor = n.anchorPoint();
    b.contentSize = n.contentSize();
    b.scaleX = n.scaleX();
    b.scaleY = n.scaleY();
    b.rotation = n.rotation();
    b.skewX = n.skewX();
    b.skewY = n.skewY();
    b.visible = n.isVisible();
    b.opacity = n.opacity();
    b.color = n.color();
    b.z = n.localZOrder();
    if (auto* s = dynamic_cast<const engine::Sprite*>(&n)) b.blend = s->blendMode();
    switch (b.kind) {
    case Kind::Sprite:
    case Kind::ParticleSystem: b.image = n.imageName(); break;
    case Kind::MenuItemImage: {
        const auto& item = static_cast<const engine::MenuItemImage&>(n);
        b.image = item.normalImage();
        b.selected = item.selectedImage();
        b.enabled = item.isEnabled();
        break;
    }
    case Kind::Label: {
        const auto& label = static_cast<const engine::Label&>(n);
        b.text = label.string();
        b.font = label.font();
        b.fontSize = label.fontSize();
        break;
    }
    case Kind::Scene: b.className = static_cast<const engine::Scene&>(n).className(); break;
    default: break;
    }
    const int me = int(out.size());
    out.push_back(std::move(b));
    for (const auto& c : n.children()) record(*c, me, out);
}

std::unique_ptr<engine::Node> createOne(const BareNode& b) {
    std::unique_ptr<engine::Node> n;
    engine::Sprite* sprite = nullptr;
    switch (b.kind) {
    case Kind::Node: n = engine::Node::create(); break;
    case Kind::Scene: {
        auto scene = engine::Scene::create();
        scene->setClassName(b.className);
        n = std::move(scene);
        break;
    }
    case Kind::Layer: n = std::make_unique<engine::Layer>(); break;
    case Kind::Sprite: {
        auto s = engine::Sprite::create(b.image);
        sprite = s.get();
        n = std::move(s);
        break;
    }
    case Kind::MenuItemImage: {
        auto item = engine::MenuItemImage::create(b.image, b.selected, nullptr);
        item->setEnabled(b.enabled);
        sprite = item.get();
        n = std::move(item);
        break;
    }
    case Kind::Label: {
        auto label = engine::Label::create(b.text, b.font, b.fontSize);
        sprite = label.get();
        n = std::move(label);
        break;
    }
    case Kind::Menu: n = engine::Menu::create(std::vector<std::unique_ptr<engine::MenuItemImage>>()); break;
    case Kind::ParticleSystem: n = engine::ParticleSystem::create(b.image); break;
    }
    if (sprite) sprite->setBlendMode(b.blend);
    n->setName(b.name);
    n->setTag(b.tag);
    n->setPosition(b.position);
    n->setAnchorPoint(b.anchor);
    n->setContentSize(b.contentSize);
    n->setScale(b.scaleX, b.scaleY);
    n->setRotation(b.rotation);
    n->setSkewX(b.skewX);
    n->setSkewY(b.skewY);
    n->setVisible(b.visible);
    n->setOpacity(b.opacity);
    n->setColor(b.color);
    return n;
}

std::unique_ptr<engine::Node> createBare(const std::vector<BareNode>& shape) {
    std::vector<engine::Node*> made;
    made.reserve(shape.size());
    std::unique_ptr<engine::Node> root;
    for (const BareNode& b : shape) {
        std::unique_ptr<engine::Node> n = createOne(b);
        made.push_back(n.get());
        if (b.parent < 0) {
            root = std::move(n);
        } else {
            made[size_t(b.parent)]->addChild(std::move(n), b.z);
        }
    }
    return root;
}

void buildWarm(benchmark::State& state, const Screen* screen) {
    Phone phone;
    auto keep = screen->build();  // holds the images in the cache
    const uint64_t before = bench::allocations();
    for (auto _ : state) benchmark::DoNotOptimize(screen->build());
    state.counters["allocs"] = double(bench::allocations() - before) / double(state.iterations());
}

void bareNodes(benchmark::State& state, const Screen* screen) {
    Phone phone;
    auto keep = screen->build();
    std::vector<BareNode> shape;
    record(*keep, -1, shape);
    // The yardstick must be the tree the build makes, as a dump sees it.
    if (engine::dumpNode(*createBare(shape)) != engine::dumpNode(*keep)) {
        state.SkipWithError("the bare tree differs from the built one");
        return;
    }
    const uint64_t before = bench::allocations();
    for (auto _ : state) benchmark::DoNotOptimize(createBare(shape));
    state.counters["allocs"] = double(bench::allocations() - before) / double(state.iterations());
    state.counters["nodes"] = double(shape.size());
}

const bool registered = [] {
    for (const Screen& s : bench::screens()) {
        const std::string n = s.name;
        benchmark::RegisterBenchmark(("BuildWarm/" + n).c_str(), buildWarm, &s)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BareNodes/" + n).c_str(), bareNodes, &s)->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
