// The helping hand: when a level has waited 6 s for a step the player has
// not made, a hand comes over everything and shows that step once, slowly
// (it lies on the tool and drags a see-through picture of it to where it is
// taken, taps the button, or rubs back and forth over what is rubbed), then again every 6 s, until
// the player touches the screen; the first touch hides it at once.
//
//   // in LevelFrame::init, for a level that ends in the completion popup:
//   helpingHand = addChild(HelpingHand::create(*this), HelpingHand::kZOrder);
//
// The step comes from the level's table of hints (HandStep.h). The hand
// waits while the level has no step (a timed sequence, its end clock), while
// the gear's column is open, during a fade and once the popup is up. Each
// showing is a "hint" trace event naming the step. It only looks: it plays
// no sound, runs no timer and touches none of the level's nodes or flags;
// its touch listener claims every touch without swallowing it, only to
// know when a finger is down.
#pragma once

#include <array>
#include <memory>

#include "HandStep.h"
#include "engine/node.h"
#include "engine/sprite.h"

class LevelFrame;

class HelpingHand : public engine::Node {
public:
    static constexpr int kZOrder = 10000;  // above the popups and the clock
    static constexpr float kIdle = 6.0f;   // seconds without progress before it shows, and between showings

    static std::unique_ptr<HelpingHand> create(LevelFrame& level);
    explicit HelpingHand(LevelFrame& level);

    void update(float dt) override;
    bool isShowing() const { return showing_; }
    bool fingerDown() const { return fingerDown_; }

private:
    // Where a beat of a showing starts or ends: the step's points, live.
    enum class Place { From, Via, To, Left, Right };
    struct Beat {
        float seconds;
        Place start, end;
        bool pressed;
        int opacityStart, opacityEnd;
    };

    void touchDown();
    void startShowing(const HandStep& step);
    void stopShowing();
    void play(const HandStep& step);
    engine::Vec2 point(const HandStep& step, Place place) const;
    engine::Vec2 centreOf(const engine::Node* n) const;
    void trace(const HandStep& step) const;

    LevelFrame& level_;
    engine::Sprite* carried_ = nullptr;  // a picture of the tool it drags or rubs with
    engine::Sprite* picture_ = nullptr;
    engine::Sprite* pressed_ = nullptr;
    bool fingerDown_ = false;
    bool showing_ = false;
    float idle_ = 0;
    float clock_ = 0;  // into the showing
    const void* row_ = nullptr;
    int count_ = 0;
    std::array<Beat, 16> beats_{};
    size_t beatCount_ = 0;
};
