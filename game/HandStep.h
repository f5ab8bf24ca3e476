// The next step a level waits for, as the helping hand shows it: a row of
// the level's table of hints (beside its table of tools) for each state the
// level can wait in, walked in order; the first row whose state holds is the
// step.
//
//   using L = LevelScreen4;
//   const HandHint<L> LevelScreen4::kHints[] = {
//       HandHint<L>::dragOf("cuff", kTools[0]),                       // the tool's row: flag, tool, target, tip
//       HandHint<L>::drag("thermometer", &L::thermometerEnabled, &L::thermometerToolSprite,
//                         &L::thermometerTargetDot).tip(1, 1),
//       HandHint<L>::tap("pad", &L::padToolEnabled, &L::padToolSprite),
//       HandHint<L>::rub("cotton", &L::cottonEnabled, &L::cottonSprite, &L::dirtSprite1, kCottonRub)
//           .tip(5, 45).unless(&L::dirtCleaned1),
//   };
//   bool nextStep(HandStep& step) const override { return firstWaiting(kHints, *this, step); }
//
// A row holds while its flag is on (none: always), its counter lies in its
// range (if it has one) and its done mark is not 1 (if it has one), and
// while what it would have the finger touch is on show (visible, not
// squashed to nothing): a hint never points at what cannot be seen or hit.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Rub.h"
#include "ToolDrag.h"
#include "engine/sprite.h"

struct HandStep {
    enum class Gesture { Drag, Tap, Rub };
    Gesture gesture = Gesture::Tap;
    const char* name = "";          // the step's name in the trace
    engine::Node* from = nullptr;   // what the finger first touches: the tool, or the button
    engine::Node* via = nullptr;    // a drag's first stop: what the tool takes on its way (a pest)
    engine::Node* to = nullptr;     // what the tool must meet (a drag, a rub); null: `toPoint`
    engine::Vec2 toPoint;           // the design point a drag ends at when `to` is not there yet
    engine::Vec2 tip;               // design offset from the finger to the part that must meet `to`
    int count = 1;                  // a rub's moves over `to` still to make
    const void* row = nullptr;      // the row it comes from: another row, or another count, is progress
};

const char* gestureName(HandStep::Gesture g);

template <class Level>
struct HandHint {
    using Sprite = engine::Sprite* Level::*;
    using Gesture = HandStep::Gesture;

    static HandHint drag(const char* name, bool Level::*when, Sprite tool, Sprite target) {
        return HandHint{name, Gesture::Drag, when, tool, target};
    }
    // A tool's row of the table of tools: its flag, tool and target, and the
    // part of it that must meet the target (its tip marker, or the held picture).
    static HandHint dragOf(const char* name, const ToolDrag<Level>& t) {
        HandHint h{name, Gesture::Drag, t.enabled, t.tool, t.target};
        const typename ToolDrag<Level>::Point at = t.tipSprite ? t.tipAt : t.heldAt;
        h.tipAt = {at.x, at.y};
        return h;
    }
    static HandHint tap(const char* name, bool Level::*when, Sprite button) {
        return HandHint{name, Gesture::Tap, when, button, nullptr};
    }
    // Rubbed until `rub` is done on `area`: the moves still to make are read
    // from the area's opacity.
    static HandHint rub(const char* name, bool Level::*when, Sprite tool, Sprite area, const Rub& rub) {
        HandHint h{name, Gesture::Rub, when, tool, area};
        h.rubbing = &rub;
        return h;
    }

    HandHint tip(float dx, float dy) const { return with(&HandHint::tipAt, engine::Vec2{dx, dy}); }
    HandHint via(Sprite s) const { return with(&HandHint::first, s); }
    // The drag ends at this design point, where its target comes to meet the tool.
    HandHint endsAt(float x, float y) const {
        HandHint h = with(&HandHint::end, engine::Vec2{x, y});
        h.target = nullptr;
        return h;
    }
    HandHint unless(int32_t Level::*done) const { return with(&HandHint::doneMark, done); }
    HandHint whileIn(int32_t Level::*counter, int32_t lo, int32_t hi) const {
        HandHint h = with(&HandHint::count, counter);
        h.lowest = lo;
        h.highest = hi;
        return h;
    }

    bool holds(const Level& l) const {
        if (flag && !(l.*flag)) return false;
        if (count && (l.*count < lowest || l.*count > highest)) return false;
        if (doneMark && l.*doneMark == 1) return false;
        return onShow(l.*tool);
    }

    HandStep step(const Level& l) const {
        HandStep s;
        s.gesture = gesture;
        s.name = name;
        s.from = l.*tool;
        s.via = first ? l.*first : nullptr;
        s.to = target ? l.*target : nullptr;
        s.toPoint = end;
        s.tip = tipAt;
        if (rubbing) s.count = rubbing->movesLeft(s.to);
        s.row = this;
        return s;
    }

    const char* name;
    Gesture gesture;
    bool Level::*flag = nullptr;
    Sprite tool = nullptr;
    Sprite target = nullptr;
    Sprite first = nullptr;
    engine::Vec2 end;
    engine::Vec2 tipAt;
    const Rub* rubbing = nullptr;
    int32_t Level::*doneMark = nullptr;
    int32_t Level::*count = nullptr;
    int32_t lowest = 0, highest = 0;

private:
    HandHint(const char* n, Gesture g, bool Level::*f, Sprite from, Sprite to)
        : name(n), gesture(g), flag(f), tool(from), target(to) {}
    template <class A, class V>
    HandHint with(A HandHint::*field, V value) const {
        HandHint copy = *this;
        copy.*field = value;
        return copy;
    }
    static bool onShow(const engine::Node* n) {
        for (; n; n = n->parent()) {
            if (!n->isVisible() || n->scaleX() == 0 || n->scaleY() == 0) return false;
        }
        return true;
    }
};

// The first row that holds, as the step; false when none does.
template <class Level, size_t N>
bool firstWaiting(const HandHint<Level> (&rows)[N], const Level& level, HandStep& out) {
    for (const HandHint<Level>& row : rows) {
        if (!row.holds(level)) continue;
        out = row.step(level);
        return true;
    }
    return false;
}
