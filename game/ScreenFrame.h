// What every screen shares (the title, the level select and the level
// frame): the design scales read from the view when the screen is built,
// the touch wiring that turns each touch into `touchLocation` and writes the
// debug lines, and placing a sprite at a design point.
//
//   class HelloWorld : public ScreenFrame {
//       bool init() override {
//           if (!Layer::init()) return false;
//           setUpScreen();                                    // scales, then the touch listener
//           playSprite = addSprite("playSprite", "MainScreen_play.png", design(248, 262), 10);
//           return true;
//       }
//       void touchBegan() override { if (touched(playSprite)) ...; }
//   };
//
// The screen's handlers run after the touch has been converted into
// `touchLocation`; began always claims the touch.
#pragma once

#include <string_view>

#include "engine/action.h"
#include "engine/layer.h"
#include "engine/sprite.h"
#include "engine/touch.h"

class ScreenFrame : public engine::Layer {
public:
    // The screen's sounds, while sound is on and the screen is not leaving:
    // the click, and an effect once.
    void clickedSound();
    void playSound(const char* file);
    // A replace was asked: the screen's timers and actions run on through
    // the fade, as the engine runs them, but it starts no sound from then
    // on, or it would be heard over the next screen.
    bool isLeaving() const { return leaving_; }

    engine::Vec2 touchLocation;
    float designScaleX = 0;
    float designScaleY = 0;

protected:
    void startLeaving() { leaving_ = true; }
    // Sets the design scales from the visible and the design size, then
    // registers the screen's touch listener (scene-graph priority, not
    // swallowing).
    void setUpScreen();

    virtual void touchBegan() {}
    virtual void touchMoved() {}
    virtual void touchEnded() {}
    // The touch went without an end: the system cancelled it, or it was
    // dropped (a fade began, the app went to the background). What belongs
    // to the finger itself (a rub's sound) ends here; the rest stays for the
    // next touch to carry on.
    virtual void touchCancelled() {}

    // The design size the game set on the view (768 x 1024).
    static engine::Size designSize();
    // (x, y) design units placed at (x * designScaleX, y * designScaleY).
    engine::Vec2 design(float x, float y) const { return {x * designScaleX, y * designScaleY}; }
    engine::Vec2 centre() const;
    // Design points from the visible size of the moment, as handlers place nodes.
    engine::Vec2 screenPoint(float x, float y) const;
    engine::Vec2 screenPoint(engine::Vec2 p) const { return screenPoint(p.x, p.y); }
    // A sprite named `name`, at a layer point, with `scale` times the design
    // scale, at z-order `z`.
    engine::Sprite* addSprite(const char* name, std::string_view image, engine::Vec2 position, int z,
                              float scale = 1.0f, bool visible = true);
    // Whether the touch is on `n`, edges included. A node at scale 0 (level
    // 5's spent pad targets) is not there to be touched, though its box,
    // shrunk to a point, holds that point.
    bool touched(const engine::Node* n) const {
        const engine::Rect box = n->boundingBox();
        return box.size.width > 0 && box.size.height > 0 && box.contains(touchLocation);
    }

    // Forever pulses between `factor` times the design scale and the design scale.
    engine::ActionPtr pulse(float duration, float factor) const;
    engine::ActionPtr pulseBetween(float duration, float from, float to) const;
    // Once: to `factor` times the design scale and back, `duration` each way.
    engine::ActionPtr pressPulse(float duration, float factor) const;

private:
    bool leaving_ = false;
    void onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
};
