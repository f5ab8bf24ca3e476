// Actions: small objects that change a node over time. Each has start (which
// captures the node's values), step (with the frame's dt) and a done flag.
//
//   node->runAction(engine::Sequence::create(
//       engine::MoveTo::create(0.5f, {310, 190}),
//       engine::CallFunc::create([] { engine::log("arrived"); })));
//   node->runAction(engine::RepeatForever::create(engine::Animate::create(
//       engine::Animation::fromFormat("face_expression_0%d.png", 1, 2, 0.6f, 2))));
//
// Move-to stacks: two moves on one node add up their displacements, each
// measured from where the node stood when it began. Scale, rotate and fades
// interpolate from their start values and do not stack.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Texture;


class Node;

class Action {
public:
    virtual ~Action() = default;

    void start(Node* target);
    // Advances by dt and returns the time left over once the action is done
    // (0 while it is still running).
    float step(float dt);
    bool isDone() const { return done_; }
    // Marks the action finished at once, containers with their children.
    virtual void cancel() { done_ = true; }
    float duration() const { return duration_; }
    Node* target() const { return target_; }

protected:
    explicit Action(float duration) : duration_(duration < 0 ? 0 : duration) {}
    virtual void onStart() {}
    // t runs from 0 to 1 over the duration; 1 exactly once, at the end.
    virtual void update(float t) = 0;
    // Containers step their children themselves.
    virtual float stepContainer(float dt);

    Node* target_ = nullptr;
    float duration_;
    // Summed in double: float sums of 1/60 s steps fall a frame behind
    // after some seconds.
    double elapsed_ = 0;
    bool done_ = false;
};

using ActionPtr = std::unique_ptr<Action>;

class MoveTo : public Action {
public:
    static ActionPtr create(float duration, Vec2 target);

protected:
    MoveTo(float d, Vec2 end) : Action(d), end_(end) {}
    void onStart() override;
    void update(float t) override;

private:
    Vec2 end_, start_, prev_, delta_;
};

class ScaleTo : public Action {
public:
    static ActionPtr create(float duration, float scale) { return create(duration, scale, scale); }
    static ActionPtr create(float duration, float sx, float sy);

protected:
    ScaleTo(float d, float sx, float sy) : Action(d), endX_(sx), endY_(sy) {}
    void onStart() override;
    void update(float t) override;

private:
    float endX_, endY_, startX_ = 1, startY_ = 1;
};

class RotateBy : public Action {
public:
    static ActionPtr create(float duration, float degrees);

protected:
    RotateBy(float d, float deg) : Action(d), delta_(deg) {}
    void onStart() override;
    void update(float t) override;

private:
    float delta_, start_ = 0;
};

// Fades to 255 (in) or 0 (out) from the opacity at start; ends exactly there.
class FadeTo : public Action {
public:
    static ActionPtr create(float duration, int opacity);

protected:
    FadeTo(float d, int o) : Action(d), end_(o) {}
    void onStart() override;
    void update(float t) override;

private:
    int end_, start_ = 255;
};

struct FadeIn {
    static ActionPtr create(float duration) { return FadeTo::create(duration, 255); }
};
struct FadeOut {
    static ActionPtr create(float duration) { return FadeTo::create(duration, 0); }
};

class DelayTime : public Action {
public:
    static ActionPtr create(float duration);

protected:
    explicit DelayTime(float d) : Action(d) {}
    void update(float) override {}
};

class CallFunc : public Action {
public:
    static ActionPtr create(std::function<void()> fn);

protected:
    explicit CallFunc(std::function<void()> fn) : Action(0), fn_(std::move(fn)) {}
    void update(float t) override;

private:
    std::function<void()> fn_;
};

// Runs its actions one after another, passing leftover time on.
class Sequence : public Action {
public:
    static ActionPtr create(std::vector<ActionPtr> actions);
    template <class... A>
    static ActionPtr create(ActionPtr first, A&&... rest) {
        ActionPtr all[] = {std::move(first), ActionPtr(std::forward<A>(rest))...};
        return create(all, 1 + sizeof...(rest));
    }

protected:
    // Takes the non-empty ones of `count` actions.
    Sequence(ActionPtr* actions, size_t count);
    void onStart() override;
    void update(float) override {}
    float stepContainer(float dt) override;
    void cancel() override;

private:
    static ActionPtr create(ActionPtr* actions, size_t count);
    Action* at(size_t i) const { return i < kInPlace ? inPlace_[i].get() : more_[i - kInPlace].get(); }

    // Two steps (every pulse and bob of the game) live in the sequence
    // itself; only longer ones take room on the heap.
    static constexpr size_t kInPlace = 2;
    ActionPtr inPlace_[kInPlace];
    std::vector<ActionPtr> more_;
    size_t count_ = 0;
    size_t index_ = 0;
    bool currentStarted_ = false;
};

// Restarts its action whenever it ends, capturing start values anew.
class RepeatForever : public Action {
public:
    static ActionPtr create(ActionPtr action);

protected:
    explicit RepeatForever(ActionPtr a) : Action(0), inner_(std::move(a)) {}
    void onStart() override;
    void update(float) override {}
    float stepContainer(float dt) override;
    void cancel() override;

private:
    ActionPtr inner_;
};

// A frame animation: image files shown one delay each, `loops` times.
struct Animation {
    std::vector<std::string> frames;
    float delayPerUnit = 0.1f;
    int loops = 1;

    // Frames from a printf format with the numbers first..last.
    static Animation fromFormat(const char* format, int first, int last, float delay, int loops);
};

class Animate : public Action {
public:
    static ActionPtr create(Animation animation);

protected:
    explicit Animate(Animation a);
    void onStart() override;
    void update(float t) override;

private:
    // Asks for every frame's image, so the later frames are decoded (in the
    // background) before they show.
    void holdFrames();

    Animation animation_;
    int shown_ = -1;
    std::vector<std::shared_ptr<Texture>> held_;
};

}  // namespace engine
