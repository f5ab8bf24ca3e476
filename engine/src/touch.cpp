// The first finger is the touch; it is dispatched in reverse drawing order.
#include "engine/touch.h"

#include <algorithm>

#include "engine/layer.h"
#include "engine/node.h"

namespace engine {

void collectInDrawOrder(Node& root, std::vector<Node*>& out) {
    const auto& kids = root.children();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) collectInDrawOrder(*kids[i], out);
    out.push_back(&root);
    for (; i < kids.size(); ++i) collectInDrawOrder(*kids[i], out);
}

bool TouchDispatcher::isTheTouch(TouchPhase phase, int finger) {
    if (phase == TouchPhase::Began) {
        if (fingerDown_) return false;
        fingerDown_ = true;
        finger_ = finger;
        return true;
    }
    if (!fingerDown_ || finger != finger_) return false;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) fingerDown_ = false;
    return true;
}

void TouchDispatcher::dispatch(Scene* scene, TouchPhase phase, const Touch& touch) {
    if (!isTheTouch(phase, touch.id)) return;
    if (scene) {
        serve(*scene, phase, touch);
    } else {
        releaseListeners();
    }
}

void TouchDispatcher::serve(Scene& scene, TouchPhase phase, const Touch& touch) {
    if (phase == TouchPhase::Began) {
        claimed_.clear();
        active_ = true;
        nodes_.clear();
        collectInDrawOrder(scene, nodes_);
        // Gather first, so a handler that adds listeners does not disturb the walk.
        order_.clear();
        for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
            for (const auto& l : (*it)->touchListeners()) order_.push_back(l);
        }
        nodes_.clear();
        for (const auto& l : order_) {
            if (!l->owner() || l->isPaused() || !l->onBegan) continue;
            if (l->onBegan(touch)) {
                claimed_.push_back(l);
                if (l->swallowTouches) break;
            }
        }
        // Listeners of a scene replaced meanwhile die now, not at the next touch.
        order_.clear();
        return;
    }
    if (!active_) return;
    // A handler may drop the touch, which clears claimed_.
    serving_ = claimed_;
    for (const auto& weak : serving_) {
        auto l = weak.lock();
        if (!l || !l->owner() || l->isPaused()) continue;
        if (l->owner()->scene() != &scene) continue;
        switch (phase) {
        case TouchPhase::Moved: if (l->onMoved) l->onMoved(touch); break;
        case TouchPhase::Ended: if (l->onEnded) l->onEnded(touch); break;
        case TouchPhase::Cancelled: if (l->onCancelled) l->onCancelled(touch); break;
        case TouchPhase::Began: break;
        }
    }
    serving_.clear();
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) forget();
}

void TouchDispatcher::releaseListeners() {
    if (!active_) {
        forget();
        return;
    }
    // Forgotten first: a listener that drops again (or asks for a new
    // scene, which drops) finds nothing left to drop.
    dropped_.swap(claimed_);
    forget();
    for (const auto& weak : dropped_) {
        auto l = weak.lock();
        if (l && l->owner() && !l->isPaused() && l->onDropped) l->onDropped();
    }
    dropped_.clear();
}

void TouchDispatcher::forget() {
    claimed_.clear();
    active_ = false;
}

void TouchDispatcher::drop() {
    releaseListeners();
    fingerDown_ = false;
}

}  // namespace engine
