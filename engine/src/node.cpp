// The scene graph node: hierarchy, transform, actions, timers and listeners.
#include "engine/node.h"

#include <algorithm>

#include "engine/action.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/touch.h"

namespace engine {

uint64_t currentFrameNumber();

namespace {

// As for actions: a delay reached up to rounding counts as reached.
constexpr double kTimeEpsilon = 1e-5;

bool reached(const Node::Timer& t) { return t.elapsed >= double(t.delay) - kTimeEpsilon; }

uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

uint64_t nextTimerSeq() {
    static uint64_t counter = 0;
    return ++counter;
}

}  // namespace

Node::Node() : arrival_(nextArrival()) {}

Node::~Node() {
    // Listeners may outlive the node in a dispatcher's weak list; make sure
    // they no longer point at it.
    for (auto& l : listeners_) l->owner_ = nullptr;
}

void Node::adopt(std::unique_ptr<Node> child, int zOrder) {
    if (!child) {
        log("Node::addChild: no child given");
        return;
    }
    if (child->parent_) {
        log("Node::addChild: the node already has a parent");
        return;
    }
    child->parent_ = this;
    child->zOrder_ = zOrder;
    child->arrival_ = nextArrival();
    children_.push_back(std::move(child));
    childrenDirty_ = true;
}

void Node::sortChildren() const {
    if (!childrenDirty_) return;
    // Arrival numbers are unique, so the order is total and any sort gives
    // the one answer. Children are nearly always in order already, with a
    // newcomer or two at the end: insertion sort is then one pass, and it
    // needs no buffer of its own, unlike a stable sort.
    auto drawsAfter = [](const Node& a, const Node& b) {
        if (a.zOrder_ != b.zOrder_) return a.zOrder_ > b.zOrder_;
        return a.arrival_ > b.arrival_;
    };
    for (size_t i = 1; i < children_.size(); ++i) {
        std::unique_ptr<Node> moving = std::move(children_[i]);
        size_t j = i;
        for (; j > 0 && drawsAfter(*children_[j - 1], *moving); --j) children_[j] = std::move(children_[j - 1]);
        children_[j] = std::move(moving);
    }
    childrenDirty_ = false;
}

const std::vector<std::unique_ptr<Node>>& Node::children() const {
    sortChildren();
    return children_;
}

void Node::setLocalZOrder(int z) {
    zOrder_ = z;
    arrival_ = nextArrival();
    if (parent_) parent_->childrenDirty_ = true;
}

void Node::removeFromParent() {
    if (!parent_) return;
    pendingRemoval_ = true;
}

void Node::sweepRemoved() {
    bool any = false;
    for (auto& c : children_) {
        if (c->pendingRemoval_) {
            any = true;
        } else {
            c->sweepRemoved();
        }
    }
    if (!any) return;
    // Take the removed children out first and destroy them after, so their
    // destructors never see a half-edited vector. The kept ones close up in
    // order; the removed ones gather behind them.
    size_t kept = 0;
    for (size_t i = 0; i < children_.size(); ++i) {
        if (!children_[i]->pendingRemoval_) std::swap(children_[kept++], children_[i]);
    }
    // One buffer for every node's sweep, taken while in use: a destructor
    // that sweeps again gets a buffer of its own.
    static std::vector<std::unique_ptr<Node>> spare;
    std::vector<std::unique_ptr<Node>> removed;
    removed.swap(spare);
    for (size_t i = kept; i < children_.size(); ++i) {
        children_[i]->parent_ = nullptr;
        removed.push_back(std::move(children_[i]));
    }
    children_.resize(kept);
    removed.clear();  // the removed children die here
    spare.swap(removed);
}

Node* Node::findByName(const std::string& name) {
    if (name_ == name) return this;
    for (auto& c : children()) {
        if (Node* n = c->findByName(name)) return n;
    }
    return nullptr;
}

Scene* Node::scene() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return dynamic_cast<Scene*>(n);
}

AffineTransform Node::nodeToParentTransform() const {
    if (!transformStale_) return toParent_;
    const Vec2 anchorPx{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    AffineTransform t = AffineTransform::translation(position_.x, position_.y);
    if (rotation_ != 0) t = t * AffineTransform::rotation(rotation_);
    if (skewX_ != 0 || skewY_ != 0) t = t * AffineTransform::skewing(skewX_, skewY_);
    t = t * AffineTransform::scaling(scaleX_, scaleY_);
    if (anchorPx.x != 0 || anchorPx.y != 0) t = t * AffineTransform::translation(-anchorPx.x, -anchorPx.y);
    toParent_ = t;
    transformStale_ = false;
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const { return nodeToWorldTransform().inverse().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

Rect Node::boundingBox() const {
    return nodeToParentTransform().apply(Rect{0, 0, contentSize_.width, contentSize_.height});
}

// --- actions ---

Action* Node::runAction(std::unique_ptr<Action> action) {
    if (!action) {
        log("Node::runAction: no action given");
        return nullptr;
    }
    Action* raw = action.get();
    action->start(this);
    // Most nodes run one action at a time: it is kept without a list. With
    // more, they all go to the list, oldest first.
    if (!soloAction_ && actions_.empty()) {
        soloAction_ = std::move(action);
    } else {
        if (soloAction_) actions_.push_back(std::move(soloAction_));
        actions_.push_back(std::move(action));
    }
    return raw;
}

void Node::stopAllActions() {
    if (soloAction_) soloAction_->cancel();
    for (auto& a : actions_) {
        if (a) a->cancel();
    }
    if (steppingActions_) {
        // An action of this node is on the stack: keep the objects alive
        // until stepping ends, but mark every one finished now.
        if (soloAction_) retired_.push_back(std::move(soloAction_));
        for (auto& a : actions_) {
            if (a) retired_.push_back(std::move(a));
        }
        actions_.clear();
        actionsReset_ = true;
        return;
    }
    soloAction_.reset();
    actions_.clear();
}

size_t Node::numberOfRunningActions() const { return (soloAction_ ? 1 : 0) + actions_.size(); }

void Node::stepActions(float dt) {
    if (!soloAction_ && actions_.empty()) return;
    steppingActions_ = true;
    actionsReset_ = false;
    if (soloAction_) {
        // Its step may start others: they join the list and wait for the
        // next frame, and this one moves to the list's front.
        Action* a = soloAction_.get();
        if (!a->isDone()) a->step(dt);
    } else {
        // Actions started while stepping wait for the next frame.
        const size_t count = actions_.size();
        for (size_t i = 0; i < count && i < actions_.size() && !actionsReset_; ++i) {
            Action* a = actions_[i].get();
            if (a && !a->isDone()) a->step(dt);
        }
    }
    steppingActions_ = false;
    if (soloAction_ && soloAction_->isDone()) soloAction_.reset();
    if (!actions_.empty()) {
        actions_.erase(std::remove_if(actions_.begin(), actions_.end(),
                                      [](const auto& a) { return !a || a->isDone(); }),
                       actions_.end());
    }
    retired_.clear();
}

// --- timers ---

void Node::scheduleOnce(const TimerKey& key, float delay, std::function<void(float)> callback) {
    if (isScheduled(key)) return;
    timers_.push_back(Timer{nextTimerSeq(), key, delay < 0 ? 0 : delay, 0, false, currentFrameNumber(), std::move(callback)});
}

void Node::schedule(const TimerKey& key, float interval, std::function<void(float)> callback) {
    if (isScheduled(key)) return;
    timers_.push_back(Timer{nextTimerSeq(), key, interval < 0 ? 0 : interval, 0, true, currentFrameNumber(), std::move(callback)});
}

void Node::unschedule(const TimerKey& key) {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.key == key; }),
                  timers_.end());
}

void Node::unscheduleAll() { timers_.clear(); }

bool Node::isScheduled(const TimerKey& key) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.key == key; });
}

void Node::tickTimers(float dt, uint64_t frame, std::vector<std::pair<uint64_t, Node*>>& due) {
    for (Timer& t : timers_) {
        // A timer asked for during this frame starts counting on the next.
        if (t.armedFrame >= frame) continue;
        t.elapsed += dt;
        if (reached(t)) due.emplace_back(t.seq, this);
    }
}

void Node::callRepeating(std::vector<Timer>::iterator it, float elapsed) {
    const uint64_t seq = it->seq;
    // The call may cancel the timer and so free what it holds: the callback
    // is moved out for the call, and back if the timer is still there.
    std::function<void(float)> cb = std::move(it->callback);
    cb(elapsed);
    it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.seq == seq; });
    if (it != timers_.end()) it->callback = std::move(cb);
}

void Node::fireTimer(uint64_t seq) {
    auto it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.seq == seq; });
    if (it == timers_.end() || !reached(*it)) return;
    const float elapsed = float(it->elapsed);
    if (!it->repeat) {
        std::function<void(float)> cb = std::move(it->callback);
        timers_.erase(it);
        cb(elapsed);
        return;
    }
    if (it->delay <= 0) {
        // A zero interval fires once per frame.
        it->elapsed = 0;
        callRepeating(it, elapsed);
        return;
    }
    // Once per whole interval, keeping the remainder, so an interval shorter
    // than the frame still fires as often as it has accumulated. The call
    // may cancel the timer or add others, so look it up again each time.
    constexpr int kMaxFiresPerFrame = 64;
    for (int fired = 0; fired < kMaxFiresPerFrame && it != timers_.end() && reached(*it); ++fired) {
        const float since = float(it->elapsed);
        it->elapsed -= it->delay;
        callRepeating(it, since);
        it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.seq == seq; });
    }
}

// --- touch ---

TouchListener* Node::addTouchListener(std::shared_ptr<TouchListener> listener) {
    if (!listener) {
        log("Node::addTouchListener: no listener given");
        return nullptr;
    }
    if (listener->owner_) {
        log("Node::addTouchListener: the listener already belongs to a node");
        return nullptr;
    }
    listener->owner_ = this;
    listeners_.push_back(std::move(listener));
    return listeners_.back().get();
}

void Node::pauseTouchListeners() {
    for (auto& l : listeners_) l->paused_ = true;
}

void Node::resumeTouchListeners() {
    for (auto& l : listeners_) l->paused_ = false;
}

void Node::draw(RenderContext&, const AffineTransform&) {}

}  // namespace engine
