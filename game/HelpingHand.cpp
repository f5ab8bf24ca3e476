// The helping hand: its idle clock, its showings as beats between the
// step's points, and its trace events.
#include "HelpingHand.h"

#include <algorithm>
#include <string>

#include "LevelFrame.h"
#include "engine/director.h"
#include "engine/touch.h"

namespace {

// The fingertip in the pictures (tools/assets/art/pointing_hand.py): 44
// design units left of and 68 below their centre; the hand reaches 124 to
// the right of it and 140 above.
constexpr float kTipLeft = 44, kTipBelow = 68;
constexpr float kReachRight = 124, kReachUp = 140;
constexpr float kRubSwing = 30;  // design units either side of a rubbed point
constexpr int kCarriedOpacity = 150;  // the tool it carries is see-through: the real one stays on the tray

// Eases a move in and out: 0, 0.5 and 1 map to themselves, 0.25 to about 0.16, and the speed is
// zero at both ends.
float smooth(float u) { return u * u * (3 - 2 * u); }

}  // namespace

// Tap leaves the switch and shares the final return, so every path yields a name.
const char* gestureName(HandStep::Gesture g) {
    switch (g) {
        case HandStep::Gesture::Drag: return "drag";
        case HandStep::Gesture::Rub: return "rub";
        case HandStep::Gesture::Tap: break;
    }
    return "tap";
}

std::unique_ptr<HelpingHand> HelpingHand::create(LevelFrame& level) { return std::make_unique<HelpingHand>(level); }

// The node's origin is the fingertip: both hand pictures are shifted by the tip's scaled offset.
// Setting the node's position therefore places the tip, and mirroring the node turns the hand
// about that tip.
HelpingHand::HelpingHand(LevelFrame& level) : level_(level) {
    setName("helpingHand");
    setVisible(false);
    const float sx = level.designScaleX, sy = level.designScaleY;
    auto picture = [&](const char* name, const char* image) {
        auto* s = addChild(engine::Sprite::create(image));
        s->setName(name);
        s->setScale(sx, sy);
        s->setPosition(kTipLeft * sx, kTipBelow * sy);
        return s;
    };
    carried_ = picture("helpingHandTool", "helping_hand.png");
    // The carried tool sits on the origin instead, so its centre stays under the fingertip.
    carried_->setPosition(0, 0);
    carried_->setVisible(false);
    picture_ = picture("helpingHandPicture", "helping_hand.png");
    pressed_ = picture("helpingHandPressed", "helping_hand_pressed.png");
    pressed_->setVisible(false);

    auto listener = std::make_shared<engine::TouchListener>();
    listener->onBegan = [this](const engine::Touch&) {
        touchDown();
        return true;
    };
    listener->onEnded = [this](const engine::Touch&) { fingerDown_ = false; };
    listener->onCancelled = [this](const engine::Touch&) { fingerDown_ = false; };
    // A touch may end in any of three ways, and each must clear the flag; left set, it would keep
    // update from ever counting or showing again.
    listener->onDropped = [this] { fingerDown_ = false; };
    addTouchListener(std::move(listener));
}

// A touch during a showing ends it and restarts the idle clock. At other times the clock is only
// held while the finger is down and then goes on from where it was.
void HelpingHand::touchDown() {
    fingerDown_ = true;
    if (!showing_) return;
    stopShowing();
    idle_ = 0;
}

void HelpingHand::update(float dt) {
    HandStep step;
    // The checks run left to right, so the level is asked for its step only when no transition
    // runs and the hand is allowed.
    const bool waits = !engine::Director::getInstance()->isTransitioning() && level_.handMayShow() &&
                       level_.nextStep(step);
    if (!waits) {
        if (showing_) stopShowing();
        idle_ = 0;
        row_ = nullptr;
        return;
    }
    // Another step, or a rub taken further, is progress: the clock starts again.
    if (step.row != row_ || step.count != count_) {
        if (showing_) stopShowing();
        // Remembered even while a finger is down, because this comes before the finger check:
        // progress made by that very touch restarts the clock.
        row_ = step.row;
        count_ = step.count;
        idle_ = 0;
    }
    if (fingerDown_) return;
    if (showing_) {
        clock_ += dt;
        // The step was fetched anew in this frame, so the hand follows a tool or target that moves
        // during the showing.
        play(step);
        return;
    }
    idle_ += dt;
    if (idle_ >= kIdle) startShowing(step);
}

// Writes the showing as a list of timed beats, turns the hand to fit the screen, sets up the
// carried tool and plays the first moment. A tap lasts 1.8 s, a plain drag 3.3 s, a drag with a
// stop 3.9 s and a rub 4.7 s.
void HelpingHand::startShowing(const HandStep& step) {
    using G = HandStep::Gesture;
    constexpr bool up = false, down = true;
    const Place from = Place::From, to = Place::To;
    beatCount_ = 0;
    auto beat = [this](float s, Place a, Place b, bool pressed, int o0 = 255, int o1 = 255) {
        // No bound is checked here. The longest list, a rub, takes 12 entries, so beats_ must have
        // room for at least that many.
        beats_[beatCount_++] = Beat{s, a, b, pressed, o0, o1};
    };
    // Fades in at the starting point; the last beat of either branch fades out again.
    beat(0.4f, from, from, up, 0, 255);
    if (step.gesture == G::Tap) {
        beat(0.3f, from, from, up);
        beat(0.45f, from, from, down);
        beat(0.35f, from, from, up);
        beat(0.3f, from, from, up, 255, 0);
    } else {
        beat(0.3f, from, from, down);
        if (step.gesture == G::Drag && step.via) {
            beat(1.0f, from, Place::Via, down);
            beat(1.2f, Place::Via, to, down);
        } else {
            beat(step.gesture == G::Drag ? 1.6f : 1.0f, from, to, down);
        }
        if (step.gesture == G::Rub) {
            // The rub steps to the right edge first so that both sweeps start and end there, then
            // returns to the middle before the finger lifts.
            beat(0.2f, to, Place::Right, down);
            for (int k = 0; k < 2; ++k) {
                beat(0.4f, Place::Right, Place::Left, down);
                beat(0.4f, Place::Left, Place::Right, down);
            }
            beat(0.2f, Place::Right, to, down);
        }
        beat(0.4f, to, to, down);
        beat(0.3f, to, to, up);
        beat(0.3f, to, to, up, 255, 0);
    }

    // Turned over where it would reach past the screen's right or top edge.
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    float right = 0, top = 0;
    for (Place p : {from, Place::Via, to}) {
        const engine::Vec2 at = point(step, p);
        right = std::max(right, at.x);
        top = std::max(top, at.y);
    }
    // With a width of 768 and a scale of 1, a tip at 650 reaches 774 and turns the hand over,
    // while one at 644 reaches exactly 768 and does not.
    setScale(right + kReachRight * level_.designScaleX > visible.width ? -1.0f : 1.0f,
             top + kReachUp * level_.designScaleY > visible.height ? -1.0f : 1.0f);

    // The tool goes along under the finger, the way it is shown on the tray.
    const bool carries = step.gesture != G::Tap && !step.from->imageName().empty();
    carried_->setVisible(carries);
    if (carries) {
        carried_->setTexture(step.from->imageName());
        // Multiplying by the hand's own 1 or -1 cancels the mirroring the child inherits, so the
        // tool is never shown reversed. This needs the hand's scale to be set already.
        carried_->setScale(step.from->scaleX() * scaleX(), step.from->scaleY() * scaleY());
    }

    showing_ = true;
    clock_ = 0;
    setVisible(true);
    // Places the hand and sets its opacity to 0 at once, so the position and opacity of an earlier
    // showing do not appear.
    play(step);
    trace(step);
}

// Leaves the idle clock alone; callers reset it where the wait has to begin again.
void HelpingHand::stopShowing() {
    showing_ = false;
    setVisible(false);
}

void HelpingHand::play(const HandStep& step) {
    // Passed beats are subtracted until the current one is found: 0.9 s into a tap, 0.4 and 0.3
    // come off and 0.2 s of the pressed beat has run.
    float t = clock_;
    size_t i = 0;
    while (i < beatCount_ && t >= beats_[i].seconds) t -= beats_[i++].seconds;
    if (i == beatCount_) {
        // Shown once: the clock runs again towards the next showing.
        stopShowing();
        idle_ = 0;
        return;
    }
    const Beat& b = beats_[i];
    const float u = smooth(t / b.seconds);
    const engine::Vec2 a = point(step, b.start), z = point(step, b.end);
    setPosition(a + (z - a) * u);
    picture_->setVisible(!b.pressed);
    pressed_->setVisible(b.pressed);
    // The fade is linear, unlike the eased move: halfway through a fade-out it gives 255 - 127 =
    // 128.
    const int opacity = b.opacityStart + int(float(b.opacityEnd - b.opacityStart) * (t / b.seconds));
    picture_->setOpacity(opacity);
    pressed_->setOpacity(opacity);
    // Multiplying before dividing keeps the integer result: full opacity gives 150, whereas 150 /
    // 255 taken first would be 0.
    carried_->setOpacity(opacity * kCarriedOpacity / 255);
}

// A bounding box is in the parent's coordinates. For a node deeper than the level's direct
// children the centre goes through world space into the level's, the space the hand is placed in.
engine::Vec2 HelpingHand::centreOf(const engine::Node* n) const {
    const engine::Rect box = n->boundingBox();
    const engine::Vec2 c{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
    const engine::Node* parent = n->parent();
    if (!parent || parent == &level_) return c;
    return level_.convertToNodeSpace(parent->convertToWorldSpace(c));
}

// Gives the fingertip's place, not the target's: the tip offset is subtracted so that the tool's
// meeting part lands on the target. With a scale of 1, a target at (300, 400) and a tip of (5, 45)
// put the finger at (295, 355).
engine::Vec2 HelpingHand::point(const HandStep& step, Place place) const {
    const float sx = level_.designScaleX, sy = level_.designScaleY;
    const engine::Vec2 tip{step.tip.x * sx, step.tip.y * sy};
    switch (place) {
        case Place::From: return centreOf(step.from);
        // Without a stop this falls back to the start, which lets startShowing measure all three
        // places for any gesture.
        case Place::Via: return step.via ? centreOf(step.via) - tip : centreOf(step.from);
        case Place::To: break;
        case Place::Left: return point(step, Place::To) - engine::Vec2{kRubSwing * sx, 0};
        case Place::Right: return point(step, Place::To) + engine::Vec2{kRubSwing * sx, 0};
    }
    // A tap has no target, so it ends where it began.
    if (step.gesture == HandStep::Gesture::Tap) return centreOf(step.from);
    const engine::Vec2 target = step.to ? centreOf(step.to) : engine::Vec2{step.toPoint.x * sx, step.toPoint.y * sy};
    return target - tip;
}

void HelpingHand::trace(const HandStep& step) const {
    // Points in the scripts' design units.
    const float sx = level_.designScaleX, sy = level_.designScaleY;
    // For a drag or rub `to` is the finger's end point, so adding the tip to it gives the target's
    // centre.
    const engine::Vec2 from = point(step, Place::From), to = point(step, Place::To);
    engine::Director::getInstance()->trace().emit(
        "hint", {{"step", step.name},
                 {"gesture", gestureName(step.gesture)},
                 {"from", step.from->name()},
                 {"via", step.via ? step.via->name() : std::string()},
                 {"to", step.to ? step.to->name() : std::string()},
                 {"x", from.x / sx},
                 {"y", from.y / sy},
                 {"toX", to.x / sx},
                 {"toY", to.y / sy},
                 {"tipX", step.tip.x},
                 {"tipY", step.tip.y},
                 {"count", step.count}});
}
