// Actions: interpolation over time, sequences, repetition, frame animation.
#include "engine/action.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/texture.h"

namespace engine {
namespace {

// Frame times are sums of float steps; this keeps 30 steps of 1/60 s from
// ending a frame after 0.5 s.
constexpr float kTimeEpsilon = 1e-5f;

}  // namespace

// Resets the clock and the done flag before onStart runs, so one action object can be started
// again and again, as RepeatForever does. The target is set first because the onStart hooks read
// from it.
void Action::start(Node* target) {
    target_ = target;
    elapsed_ = 0;
    done_ = false;
    onStart();
}

// Returns the part of dt the action did not need, which a container hands on to the next action. A
// finished action uses nothing and gives all of it back.
float Action::step(float dt) {
    if (done_) return dt;
    return stepContainer(dt);
}

float Action::stepContainer(float dt) {
    elapsed_ += dt;
    // A length of zero or less ends on the first step and never reaches the division below.
    if (duration_ <= 0 || elapsed_ >= duration_ - kTimeEpsilon) {
        // With a length of 0.5, a step that brings the clock to 0.6 leaves 0.1. Ending within the
        // epsilon gives a tiny negative value, which is returned as 0.
        const float leftover = duration_ <= 0 ? dt : float(elapsed_ - duration_);
        // Set before the last update, so a call-back run from it already finds this action done.
        done_ = true;
        update(1);
        return leftover > 0 ? leftover : 0;
    }
    update(float(elapsed_ / duration_));
    return 0;
}

// --- MoveTo ---

ActionPtr MoveTo::create(float duration, Vec2 target) { return ActionPtr(new MoveTo(duration, target)); }

void MoveTo::onStart() {
    start_ = prev_ = target_->position();
    delta_ = end_ - start_;
}

void MoveTo::update(float t) {
    const Vec2 now = target_->position();
    // Takes in whatever else moved the node since the last update, so moves add up. From 0 to 100,
    // written at 50 and pushed to 60 by other code, start_ becomes 10 and the move ends at 110.
    start_ += now - prev_;
    const Vec2 next = start_ + delta_ * t;
    target_->setPosition(next);
    prev_ = next;
}

// --- ScaleTo ---

ActionPtr ScaleTo::create(float duration, float sx, float sy) { return ActionPtr(new ScaleTo(duration, sx, sy)); }

void ScaleTo::onStart() {
    startX_ = target_->scaleX();
    startY_ = target_->scaleY();
}

void ScaleTo::update(float t) {
    target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

// --- RotateBy ---

ActionPtr RotateBy::create(float duration, float degrees) { return ActionPtr(new RotateBy(duration, degrees)); }

// The turn is relative to the angle at the start, so repeating a turn of 90 degrees goes on to
// 180, 270 and so on.
void RotateBy::onStart() { start_ = target_->rotation(); }

void RotateBy::update(float t) { target_->setRotation(start_ + delta_ * t); }

// --- FadeTo ---

ActionPtr FadeTo::create(float duration, int opacity) {
    return ActionPtr(new FadeTo(duration, opacity < 0 ? 0 : (opacity > 255 ? 255 : opacity)));
}

void FadeTo::onStart() { start_ = target_->opacity(); }

void FadeTo::update(float t) {
    // Writes the end value exactly; the path below cuts off the fraction, so halfway from 255 to 0
    // gives 127.
    if (t >= 1) {
        target_->setOpacity(end_);
        return;
    }
    target_->setOpacity(int(float(start_) + float(end_ - start_) * t));
}

// --- DelayTime, CallFunc ---

ActionPtr DelayTime::create(float duration) { return ActionPtr(new DelayTime(duration)); }

ActionPtr CallFunc::create(std::function<void()> fn) { return ActionPtr(new CallFunc(std::move(fn))); }

void CallFunc::update(float) {
    // Calling an empty std::function would throw.
    if (fn_) fn_();
}

// --- Sequence ---

namespace {

// Runs before the constructor drops empty entries, so it has to skip them itself.
float totalDuration(const ActionPtr* actions, size_t count) {
    float d = 0;
    for (size_t i = 0; i < count; ++i) {
        if (actions[i]) d += actions[i]->duration();
    }
    return d;
}

}  // namespace

ActionPtr Sequence::create(std::vector<ActionPtr> actions) { return create(actions.data(), actions.size()); }

ActionPtr Sequence::create(ActionPtr* actions, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (!actions[i]) log("Sequence::create: an empty action was left out");
    }
    return ActionPtr(new Sequence(actions, count));
}

// The base class is initialised first, so the lengths are summed before the loop moves the actions
// out of the caller's array. Empty entries leave no gap: {A, empty, B} gives A at 0 and B at 1.
Sequence::Sequence(ActionPtr* actions, size_t count) : Action(totalDuration(actions, count)) {
    for (size_t i = 0; i < count; ++i) {
        if (!actions[i]) continue;
        if (count_ < kInPlace) {
            inPlace_[count_] = std::move(actions[i]);
        } else {
            // Reserves once, with room for every entry still to come, empty ones included.
            if (more_.empty()) more_.reserve(count - i);
            more_.push_back(std::move(actions[i]));
        }
        ++count_;
    }
}

void Sequence::onStart() {
    index_ = 0;
    currentStarted_ = false;
    if (count_ > 0) {
        at(0)->start(target_);
        currentStarted_ = true;
    }
}

// Passes unused time along within one call: a delay of 0.1 stepped by 0.25 leaves 0.15 for the
// action after it.
float Sequence::stepContainer(float dt) {
    float remaining = dt;
    while (index_ < count_) {
        Action* a = at(index_);
        // Started only when its turn comes, so it reads the position, scale or opacity the earlier
        // actions left behind.
        if (!currentStarted_) {
            a->start(target_);
            currentStarted_ = true;
        }
        const float left = a->step(remaining);
        // Must come before the isDone check: cancel marks the children done too, and the loop
        // would go on to start the next one, clearing its done flag.
        if (done_) return 0;  // cancelled from inside a call-back
        if (!a->isDone()) return 0;
        ++index_;
        currentStarted_ = false;
        remaining = left;
    }
    done_ = true;
    return remaining;
}

void Sequence::cancel() {
    done_ = true;
    for (size_t i = 0; i < count_; ++i) at(i)->cancel();
}

// --- RepeatForever ---

ActionPtr RepeatForever::create(ActionPtr action) {
    if (!action) {
        log("RepeatForever::create: no action given");
        action = DelayTime::create(1);
    }
    return ActionPtr(new RepeatForever(std::move(action)));
}

void RepeatForever::onStart() { inner_->start(target_); }

// Never sets done_, so only cancel ends the repetition. A body of 0.1 stepped by 0.25 runs two
// full rounds and 0.05 of a third.
float RepeatForever::stepContainer(float dt) {
    float remaining = dt;
    // A body with no length runs once per frame; a long frame never runs a
    // body more than a bounded number of times.
    for (int round = 0; round < 64; ++round) {
        const float left = inner_->step(remaining);
        // Restarting the body here would undo a cancel made from inside it.
        if (done_) return 0;
        if (!inner_->isDone()) return 0;
        inner_->start(target_);
        if (inner_->duration() <= 0 || left <= 0) return 0;
        remaining = left;
    }
    return 0;
}

void RepeatForever::cancel() {
    done_ = true;
    inner_->cancel();
}

// --- Animation, Animate ---

Animation Animation::fromFormat(const char* format, int first, int last, float delay, int loops) {
    Animation a;
    a.delayPerUnit = delay;
    a.loops = loops;
    if (last < first) return a;
    // The count is worked out in 64 bits because last - first + 1 can overflow an int. The cap
    // limits only the room reserved, not the number of frames.
    a.frames.reserve(size_t(std::min<int64_t>(int64_t(last) - first + 1, 64)));
    // Screens name their frames "name_0%d.png" and build them on every
    // start: a lone %d is filled in without printf.
    const char* d = std::strstr(format, "%d");
    // True when the first percent sign is that of %d and none follows. Formats such as "%02d" or
    // "%%" take the snprintf path.
    const bool lone = d && std::find(format, d, '%') == d && !std::strchr(d + 2, '%');
    for (int i = first; i <= last; ++i) {
        if (lone) {
            char digits[16];
            const auto end = std::to_chars(digits, digits + sizeof digits, i).ptr;
            std::string& name = a.frames.emplace_back();
            name.reserve(size_t(d - format) + size_t(end - digits) + std::strlen(d + 2));
            name.append(format, d).append(digits, end).append(d + 2);
            continue;
        }
        // Longer names are cut to 255 characters.
        char name[256];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        std::snprintf(name, sizeof name, format, i);
#pragma GCC diagnostic pop
        a.frames.emplace_back(name);
    }
    return a;
}

namespace {

// Three frames of 0.1 played twice last 0.6.
float animationDuration(const Animation& a) {
    const int loops = a.loops < 1 ? 1 : a.loops;
    return a.delayPerUnit * float(a.frames.size()) * float(loops);
}

}  // namespace

ActionPtr Animate::create(Animation animation) { return ActionPtr(new Animate(std::move(animation))); }

// The base reads the length from the parameter before it is moved into animation_.
Animate::Animate(Animation a) : Action(animationDuration(a)), animation_(std::move(a)) {
    if (animation_.loops < 1) animation_.loops = 1;
}

void Animate::onStart() {
    // No frame has this index, so update(0) sets the first picture even on a restart.
    shown_ = -1;
    update(0);
}

// Runs once per action when there are frames, since a restart does not clear held_.
void Animate::holdFrames() {
    Director* director = Director::getInstance();
    if (!director) return;
    held_.reserve(animation_.frames.size());
    for (const std::string& frame : animation_.frames) held_.push_back(director->textures().get(frame));
}

void Animate::update(float t) {
    const int n = int(animation_.frames.size());
    if (n == 0) return;
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite) return;
    // On the first step after the start, not in the build that starts it.
    if (held_.empty() && t > 0) holdFrames();
    const int total = n * animation_.loops;
    // The small addition keeps a product just under a whole number from showing the previous
    // frame. With 4 frames and 2 loops, t = 0.625 gives k = 5, which is frame 1.
    int k = int(t * float(total) + 1e-4f);
    // At t = 1 the product equals total, so the last frame stays up instead of wrapping to the
    // first.
    if (k >= total) k = total - 1;
    const int frame = k % n;
    if (frame == shown_) return;
    shown_ = frame;
    sprite->setTexture(animation_.frames[size_t(frame)]);
}

}  // namespace engine
