// Nodes: the scene graph. A parent owns its children; callers keep plain
// pointers to the children they added.
//
//   auto* sprite = layer->addChild(engine::Sprite::create("hint.png"), 10);
//   sprite->setName("hintSprite1");
//   sprite->setPosition({236, 405});
//   sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
//       engine::ScaleTo::create(0.5f, 0.9f), engine::ScaleTo::create(0.5f, 1.0f))));
//   layer->scheduleOnce(&MyLayer::clockMethod, 1.0f);
//
// A node's actions, timers and touch listeners live in the node, so they go
// with it when it leaves the graph. Removal is deferred to the end of the
// frame, so a callback can never free a node that is still on the stack.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Action;
class Scene;
class TouchListener;
struct RenderContext;

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
};

// Identifies a timer: its target node plus the member (or a name) it calls.
using TimerKey = std::string;

class Node {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::unique_ptr<Node> create() { return std::make_unique<Node>(); }

    // --- hierarchy ---
    template <class T>
    T* addChild(std::unique_ptr<T> child, int zOrder = 0) {
        T* raw = child.get();
        adopt(std::unique_ptr<Node>(std::move(child)), zOrder);
        return raw;
    }
    // Room for `count` more children, for a builder that knows how many.
    void reserveChildren(size_t count) { children_.reserve(children_.size() + count); }
    Node* parent() const { return parent_; }
    // Children in drawing order (z-order, then arrival).
    const std::vector<std::unique_ptr<Node>>& children() const;
    // Leaves the graph at the end of the frame, with its actions and timers.
    void removeFromParent();
    bool isPendingRemoval() const { return pendingRemoval_; }
    // Destroys children marked for removal, recursively.
    void sweepRemoved();
    Node* findByName(const std::string& name);
    Scene* scene();

    // --- identity ---
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& name() const { return name_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }

    // --- transform ---
    void setPosition(Vec2 p) { position_ = p; moved(); }
    void setPosition(float x, float y) { position_ = {x, y}; moved(); }
    Vec2 position() const { return position_; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; moved(); }
    Vec2 anchorPoint() const { return anchor_; }
    void setContentSize(Size s) { contentSize_ = s; moved(); }
    Size contentSize() const { return contentSize_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; moved(); }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; moved(); }
    void setScaleX(float s) { scaleX_ = s; moved(); }
    void setScaleY(float s) { scaleY_ = s; moved(); }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setRotation(float degrees) { rotation_ = degrees; moved(); }
    float rotation() const { return rotation_; }
    void setSkewX(float degrees) { skewX_ = degrees; moved(); }
    void setSkewY(float degrees) { skewY_ = degrees; moved(); }
    float skewX() const { return skewX_; }
    float skewY() const { return skewY_; }

    // Kept from one call to the next until a setter above changes it.
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // The box of (0, 0, content size) in the parent's space; ignores
    // visibility and opacity.
    Rect boundingBox() const;

    // --- appearance ---
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // Integer 0..255; values outside are clamped.
    void setOpacity(int o) { opacity_ = o < 0 ? 0 : (o > 255 ? 255 : o); }
    int opacity() const { return opacity_; }
    void setColor(Color3B c) { color_ = c; }
    Color3B color() const { return color_; }

    // --- drawing order ---
    // A new z-order also gives the node a new arrival number, so it goes on
    // top of its siblings with the same z-order.
    void setLocalZOrder(int z);
    int localZOrder() const { return zOrder_; }
    uint64_t arrival() const { return arrival_; }

    // --- actions ---
    // Starts the action at once: it captures its start values now.
    Action* runAction(std::unique_ptr<Action> action);
    void stopAllActions();
    size_t numberOfRunningActions() const;
    // Advances this node's own actions by dt (the director calls it).
    void stepActions(float dt);

    // --- timers ---
    // One-shot: if the same key is pending, nothing changes.
    void scheduleOnce(const TimerKey& key, float delay, std::function<void(float)> callback);
    template <class T>
    void scheduleOnce(void (T::*member)(float), float delay) {
        T* self = static_cast<T*>(this);
        scheduleOnce(keyOf(member), delay, [self, member](float dt) { (self->*member)(dt); });
    }
    void schedule(const TimerKey& key, float interval, std::function<void(float)> callback);
    template <class T>
    void schedule(void (T::*member)(float), float interval) {
        T* self = static_cast<T*>(this);
        schedule(keyOf(member), interval, [self, member](float dt) { (self->*member)(dt); });
    }
    void unschedule(const TimerKey& key);
    template <class T>
    void unschedule(void (T::*member)(float)) { unschedule(keyOf(member)); }
    void unscheduleAll();
    bool isScheduled(const TimerKey& key) const;
    template <class T>
    bool isScheduled(void (T::*member)(float)) const { return isScheduled(keyOf(member)); }
    size_t numberOfTimers() const { return timers_.size(); }

    // A member's key: a control character no timer name starts with, then
    // the member pointer's bytes. Trailing zero bytes (the usual empty
    // this-adjustment) are left out, which keeps keys apart and short
    // enough to need no heap.
    template <class M>
    static TimerKey keyOf(M member) {
        static_assert(std::is_member_function_pointer_v<M>);
        char bytes[1 + sizeof(M)];
        bytes[0] = '\x01';
        std::memcpy(bytes + 1, &member, sizeof(M));
        size_t n = sizeof(bytes);
        while (n > 2 && bytes[n - 1] == 0) --n;
        return TimerKey(bytes, n);
    }

    // --- touch ---
    TouchListener* addTouchListener(std::shared_ptr<TouchListener> listener);
    const std::vector<std::shared_ptr<TouchListener>>& touchListeners() const { return listeners_; }
    // Pauses or resumes this node's own listeners, not its children's.
    void pauseTouchListeners();
    void resumeTouchListeners();

    // --- drawing ---
    // Draws this node's own content; the tree walk is the renderer's.
    virtual void draw(RenderContext& ctx, const AffineTransform& world);
    // Called once per frame before actions (particle systems simulate here).
    virtual void update(float dt) { (void)dt; }

    // Kind and image for dumps and scripts.
    virtual const char* kind() const { return "Node"; }
    virtual std::string imageName() const { return {}; }

    // --- timers, for the director ---
    struct Timer {
        uint64_t seq;
        TimerKey key;
        float delay;
        double elapsed;  // double, so long delays do not drift a frame late
        bool repeat;
        uint64_t armedFrame;
        std::function<void(float)> callback;
    };
    const std::vector<Timer>& timers() const { return timers_; }
    // Adds dt to every timer armed before `frame` and returns the sequence
    // numbers of those now due.
    void tickTimers(float dt, uint64_t frame, std::vector<std::pair<uint64_t, Node*>>& due);
    // Fires the timer with `seq` if it is still there and due.
    void fireTimer(uint64_t seq);

private:
    // The transform changed: nodeToParentTransform() works it out anew.
    void moved() { transformStale_ = true; }
    void adopt(std::unique_ptr<Node> child, int zOrder);
    // Calls a repeating timer's callback without copying it.
    void callRepeating(std::vector<Timer>::iterator it, float elapsed);
    void sortChildren() const;

    Node* parent_ = nullptr;
    mutable std::vector<std::unique_ptr<Node>> children_;
    mutable bool childrenDirty_ = false;
    bool pendingRemoval_ = false;

    std::string name_;
    int tag_ = -1;

    Vec2 anchor_{0, 0};
    Size contentSize_;
    Vec2 position_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    float skewX_ = 0, skewY_ = 0;
    mutable AffineTransform toParent_;
    mutable bool transformStale_ = true;

    bool visible_ = true;
    int opacity_ = 255;
    Color3B color_;

    int zOrder_ = 0;
    uint64_t arrival_ = 0;

    // Either the one action running, or the list of them: never both.
    std::unique_ptr<Action> soloAction_;
    std::vector<std::unique_ptr<Action>> actions_;
    std::vector<std::unique_ptr<Action>> retired_;
    bool steppingActions_ = false;
    bool actionsReset_ = false;
    std::vector<Timer> timers_;
    std::vector<std::shared_ptr<TouchListener>> listeners_;
};

}  // namespace engine
