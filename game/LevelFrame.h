// The frame every level shares: the build's first steps, the touch
// conversion and debug lines, the settings column (HUD) with the sound
// switch, Back as the HUD's home button, and the completion popup of levels
// 1 to 6.
//
//   class LevelScreen3 : public LevelFrame {
//   public:
//       LevelScreen3() : LevelFrame({3, 10}) {}
//       static std::unique_ptr<engine::Scene> createScene();
//   private:
//       void initFlags() override { cottonEnabled = true; }
//       void buildContent() override { bodySprite = addSprite("bodySprite", "all_level_body.png", centre(), 0); }
//       void touchBegan() override { if (bodySprite->boundingBox().contains(touchLocation)) ...; }
//   };
//
// The level's handlers run after the touch has been converted into
// `touchLocation`; began always claims the touch.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "HandStep.h"
#include "ScreenFrame.h"
#include "ToolDrag.h"
#include "engine/menu.h"

class HelpingHand;

class LevelFrame : public ScreenFrame {
    // It builds its pictures with the frame's helpers.
    friend class ClockEnding;

public:
    struct Config {
        int level;          // its row in kLevels
        int hudZOrder = 10;
    };

    explicit LevelFrame(Config config) : config_(config) {}

    bool init() final;
    int levelNumber() const { return config_.level; }
    bool hasNextLevel() const;

    // --- HUD callbacks (the sender is not used) ---
    void settings_Action(engine::Node* sender);
    void IsSound(engine::Node* sender);
    void HomeMethod(engine::Node* sender);
    void restartgame(engine::Node* sender);
    void Next_MakeUp(engine::Node* sender);

    // The completion popup (levels 1 to 6), run by a one-shot timer; nothing
    // once the level has asked to be replaced.
    void LevelCompleted(float elapsed);

    // Enables or disables the HUD buttons in the order gear, home, music,
    // restart, next.
    void setHudEnabled(bool on);

    // The step the level waits for now, from its table of hints
    // (HandStep.h); false while it waits for none (a timed sequence, its end).
    virtual bool nextStep(HandStep& step) const {
        (void)step;
        return false;
    }
    // Whether the helping hand may show: not with the gear's column open,
    // the popup up, the level's touches paused (its end clock) or the level
    // being left.
    bool handMayShow() const;

    engine::MenuItemImage* settingsButton = nullptr;
    engine::MenuItemImage* homeButton = nullptr;
    engine::MenuItemImage* musicButton = nullptr;
    engine::MenuItemImage* restartButton = nullptr;
    engine::MenuItemImage* nextButton = nullptr;  // levels 1 to 6
    engine::Menu* hudMenu = nullptr;
    bool settingsOpen = false;

    engine::Sprite* completionBackground = nullptr;
    engine::Sprite* completionMessage = nullptr;
    engine::MenuItemImage* completionCloseButton = nullptr;
    engine::MenuItemImage* completionOkButton = nullptr;
    engine::Menu* completionMenu = nullptr;

    HelpingHand* helpingHand = nullptr;  // levels that end in the popup

protected:
    // Step 2 of the build: the level's flags and counters.
    virtual void initFlags() {}
    // Step 5: the level's nodes.
    virtual void buildContent() = 0;
    // After the HUD (level 5 starts its cry here).
    virtual void afterHud() {}

    // --- building helpers (and those of every screen, ScreenFrame.h) ---
    // The pulse that marks the next tool and every hint ring (level 5 forms
    // it in its own precision).
    virtual engine::ActionPtr hintPulse() const { return pulse(0.3f, 1.1f); }
    // The patient's face between its two expressions, 0.6 s each, forever.
    engine::ActionPtr faceAnimation() const;
    // Forever: to the design point (x1, y1) in `there` seconds, then to
    // (x2, y2) in `back` (0 jumps back): a bobbing arrow or hand, a falling drop.
    engine::ActionPtr shuttle(float there, float x1, float y1, float back, float x2, float y2) const;
    // The heart scanner's screen, its five pictures 1 s each, forever.
    engine::ActionPtr heartbeatAnimation() const;
    // The next tool: it may be taken now, and pulses until it is.
    void offerTool(bool& enabled, engine::Sprite* tool);
    // A rub's tool put down: with its work done it stops pulsing and may no
    // longer be taken (true: the level hands on); otherwise it pulses again.
    bool putDownRubTool(bool workDone, bool& enabled, engine::Sprite* tool);

    // --- touch helpers ---
    // The touch moved by a design offset.
    engine::Vec2 fromTouch(float dx, float dy) const { return touchLocation + screenPoint(dx, dy); }
    static bool meets(const engine::Node* a, const engine::Node* b) {
        return a->boundingBox().intersects(b->boundingBox());
    }
    // One row of a level's table of sprites: the member it fills, the node's
    // name, image, point and what the point is, z-order, scale (times the
    // design scale), how it starts and the action the build starts on it.
    // Where a row's point is: a design point (dsg), a layer point (raw, as
    // the tip markers waiting off-screen), or the centre of the visible
    // screen (mid, its x and y unused).
    enum class Place { Design, Layer, Centre };
    // How a row starts: shown, hidden, or shown and clear (opacity 0, for
    // what fades or is rubbed in).
    enum class Start { Shown, Hidden, Clear };
    // The rows' words, spelled out in the tables.
    static constexpr Place dsg = Place::Design, raw = Place::Layer, mid = Place::Centre;
    static constexpr Start shown = Start::Shown, hidden = Start::Hidden, clear = Start::Clear;
    template <class Level>
    struct SpriteRow {
        engine::Sprite* Level::*member;
        const char* name;
        const char* image;
        float x, y;
        Place place;
        int z;
        float scale;
        Start start;
        engine::ActionPtr (Level::*action)() const;
    };
    // Adds the rows' sprites in order: of equal z-orders the later row is on top.
    template <class Level, size_t N>
    void addRows(const SpriteRow<Level> (&rows)[N]) {
        auto* level = static_cast<Level*>(this);
        for (const SpriteRow<Level>& r : rows) {
            const engine::Vec2 at = rowPoint(r.place, r.x, r.y);
            engine::Sprite* s = addSprite(r.name, r.image, at, r.z, r.scale, r.start != hidden);
            if (r.start == clear) s->setOpacity(0);
            if (r.action) s->runAction((level->*r.action)());
            level->*r.member = s;
        }
    }
    // A row's point on the layer.
    engine::Vec2 rowPoint(Place place, float x, float y) const;
    // The level's table of tools (ToolDrag.h): each enabled tool under the
    // touch is picked up, in the table's order.
    template <class Level, size_t N>
    void pickUpTool(const ToolDrag<Level> (&tools)[N]) {
        Level& level = static_cast<Level&>(*this);
        for (const ToolDrag<Level>& t : tools) {
            engine::Sprite* tool = level.*t.tool;
            if (!(level.*t.enabled) || !touched(tool)) continue;
            pickUp(tool, t.shows ? level.*t.shows : nullptr);
            if (t.pickedUp) (level.*t.pickedUp)();
            level.selectedTool = t.number;
        }
    }
    // One move of the selected tool towards its target; false when no tool
    // of the table is held (the level's own steps move).
    template <class Level, size_t N>
    bool dragTool(const ToolDrag<Level> (&tools)[N]) {
        return withHeldTool(tools, &LevelFrame::moveHeld<Level>);
    }
    // The selected tool released before it landed; false when no tool of the
    // table is held.
    template <class Level, size_t N>
    bool dropTool(const ToolDrag<Level> (&tools)[N]) {
        return withHeldTool(tools, &LevelFrame::dropHeld<Level>);
    }
    // A particle effect at a design point, at z-order 250, never kept.
    void sparkle(const char* plist, float x, float y);
    // "Bell.mp3" (while sound is on) and "Clean Stars.plist" at a design point.
    void stepSparkle(float x, float y);

private:
    // A tool taken up: the click, its pulse stopped, and what marks where it
    // goes (a hint ring or an arrow, if any) shown.
    void pickUp(engine::Sprite* tool, engine::Sprite* shows);
    // Runs `step` on the row of the selected tool, when it is one the table drags.
    template <class Level>
    using HeldStep = void (LevelFrame::*)(Level&, const ToolDrag<Level>&, engine::Sprite* tool, engine::Sprite* held);
    template <class Level, size_t N>
    bool withHeldTool(const ToolDrag<Level> (&tools)[N], HeldStep<Level> step) {
        Level& level = static_cast<Level&>(*this);
        for (const ToolDrag<Level>& t : tools) {
            if (t.number != level.selectedTool || !t.heldSprite) continue;
            (this->*step)(level, t, level.*t.tool, level.*t.heldSprite);
            return true;
        }
        return false;
    }
    template <class Level>
    void moveHeld(Level& level, const ToolDrag<Level>& t, engine::Sprite* tool, engine::Sprite* held) {
        if (held != tool) {
            if (!t.stays) tool->setVisible(false);
            held->setVisible(true);
        }
        if (t.heldZ) held->setLocalZOrder(t.heldZ);
        held->setPosition(fromTouch(t.heldAt.x, t.heldAt.y));
        engine::Sprite* tip = t.tipSprite ? level.*t.tipSprite : held;
        if (t.tipSprite) tip->setPosition(fromTouch(t.tipAt.x, t.tipAt.y));
        if (!meets(tip, level.*t.target)) return;
        if (t.shows) (level.*t.shows)->setVisible(false);
        if (t.snaps) held->setPosition(toolPoint(t, t.snapAt));
        if (t.placed) {
            held->setVisible(false);
            (level.*t.placed)->setVisible(true);
        }
        if (t.done) level.*t.done = 1;
        level.*t.enabled = false;
        level.selectedTool = 0;
        if (t.landed) (level.*t.landed)();
        if (t.next) level.scheduleOnce(t.next, t.after);
    }
    template <class Level>
    void dropHeld(Level& level, const ToolDrag<Level>& t, engine::Sprite* tool, engine::Sprite* held) {
        if (t.shows) (level.*t.shows)->setVisible(false);
        if (held != tool) {
            held->setVisible(false);
            if (!t.stays) tool->setVisible(true);
        }
        if (t.goesBack) held->setPosition(toolPoint(t, t.backAt));
        level.selectedTool = 0;
        if (t.dropped) (level.*t.dropped)();
        tool->runAction(hintPulse());
    }
    template <class Level>
    engine::Vec2 toolPoint(const ToolDrag<Level>& t, typename ToolDrag<Level>::Point p) const {
        return t.atDesignScale ? design(p.x, p.y) : screenPoint(p.x, p.y);
    }

    void buildHud();
    void applySoundState();
    void slideColumn(bool open);
    // Replaces the level with `next` (nothing, when it could not be built).
    void leaveFor(std::unique_ptr<engine::Scene> next);

    Config config_;
    bool leaving_ = false;  // a replace was asked: the level no longer completes
};
