// Single-touch listeners. A listener belongs to a node and is served in
// reverse drawing order: the node drawn on top is asked first.
//
//   auto l = std::make_shared<engine::TouchListener>();
//   l->onBegan = [this](const engine::Touch& t) { return onTouchBegan(t); };
//   l->onEnded = [this](const engine::Touch& t) { onTouchEnded(t); };
//   layer->addTouchListener(l);   // not swallowing: lower listeners still get it
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Node;
class Scene;

struct Touch {
    int id = 0;
    Vec2 view;      // pixels, origin top-left
    Vec2 gl;        // design units, origin bottom-left
    Vec2 locationInView() const { return view; }
    Vec2 location() const { return gl; }
};

class TouchListener {
public:
    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;
    // The touch it claimed was taken away without an end (a scene change,
    // the app sent to the background): nothing more comes for it.
    std::function<void()> onDropped;
    bool swallowTouches = false;

    bool isPaused() const { return paused_; }
    Node* owner() const { return owner_; }

private:
    friend class Node;
    bool paused_ = false;
    Node* owner_ = nullptr;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Turns finger events into the one touch and dispatches it to the listeners
// of a scene. The first finger down is the touch; other fingers are ignored
// until it lifts (a gesture recogniser would sit beside this rule). Its
// buffers are kept from touch to touch, so a touch allocates nothing once
// they have grown; handlers must not dispatch again from inside a dispatch.
class TouchDispatcher {
public:
    // One event of finger `touch.id`. Without a scene (during a fade) the
    // event still counts for the finger rule, and the touch's listeners lose it.
    void dispatch(Scene* scene, TouchPhase phase, const Touch& touch);
    // Forgets the touch in progress: its listeners hear of it once, through
    // onDropped, and get nothing more; the next finger down starts a new touch.
    void drop();
    bool hasTouch() const { return active_; }

private:
    // The finger rule: whether this event belongs to the touch.
    bool isTheTouch(TouchPhase phase, int finger);
    void serve(Scene& scene, TouchPhase phase, const Touch& touch);
    // The touch's listeners lose it, and hear of it through onDropped.
    void releaseListeners();
    // The touch's listeners are let go without a word: it ended.
    void forget();

    std::vector<std::weak_ptr<TouchListener>> claimed_;
    std::vector<std::weak_ptr<TouchListener>> dropped_;  // claimed_ as the drop began
    std::vector<std::weak_ptr<TouchListener>> serving_;  // claimed_ as the event began
    std::vector<Node*> nodes_;
    std::vector<std::shared_ptr<TouchListener>> order_;
    bool active_ = false;
    int finger_ = -1;
    bool fingerDown_ = false;
};

// Every node of the tree in drawing order (negative z before the parent).
void collectInDrawOrder(Node& root, std::vector<Node*>& out);

}  // namespace engine
