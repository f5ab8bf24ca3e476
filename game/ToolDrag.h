// One tool a level lets the player pick up, drag to where it goes and drop:
// a row of the level's table of tools, its numbers as data, walked by the
// frame's pickUpTool, dragTool and dropTool (LevelFrame.h).
//
//   using L = LevelScreen4;
//   const ToolDrag<L> LevelScreen4::kTools[] = {
//       ToolDrag<L>(1, &L::bpEnabled, &L::bpToolSprite, &L::bpHint)
//           .held(&L::bpCuffSprite, 1, 1).tip(&L::bpTipDot, 56, 1).to(&L::bpTargetDot)
//           .landsAt(180.334106f, 395.191864f).then(&L::ShowBPAnim, 1.0f),
//   };
//   void touchBegan() override { pickUpTool(kTools); }
//   void touchMoved() override { dragTool(kTools); }
//   void touchEnded() override { dropTool(kTools); }
//
// Picked up (enabled and touched): the click, the tool's pulse stopped, what
// marks where it goes shown, `pickedUp` called, the level's selectedTool set
// to its number. Each move while it is selected: the held picture follows the
// finger at its offset (a picture of the tool, the tool hidden meanwhile
// unless it stays; or the tool itself) and its tip marker at its own; once
// the marker (or, without one, the held picture) meets the target it lands:
// the mark hidden, the held picture at its landing point, or hidden and
// `placed` shown instead; `done` set to 1, `enabled` cleared, selectedTool 0,
// `landed` called and `next` asked for. Released before that, it is dropped:
// the mark and the picture hidden, the tool back (at `backTo` when it says
// so), selectedTool 0, `dropped` called and the tool pulsing again.
//
// A row without a held picture is only picked up: the level moves and drops
// that tool in its own code (a rub, the thermometer).
#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/sprite.h"

template <class Level>
struct ToolDrag {
    using Sprite = engine::Sprite* Level::*;
    using Call = void (Level::*)();
    using Timed = void (Level::*)(float);
    struct Point {
        float x = 0, y = 0;
    };

    ToolDrag(int32_t number, bool Level::*enabled, Sprite tool, Sprite shows = nullptr)
        : number(number), enabled(enabled), tool(tool), shows(shows) {}

    // --- dragging ---
    // What follows the finger, `dx, dy` design units from it.
    ToolDrag held(Sprite s, float dx = 0, float dy = 0) const {
        return with(&ToolDrag::heldSprite, s, &ToolDrag::heldAt, Point{dx, dy});
    }
    // The tool on the tray stays shown while its picture is dragged.
    ToolDrag toolStays() const { return with(&ToolDrag::stays, true); }
    // The held picture goes to this z-order on every move.
    ToolDrag heldOnZ(int z) const { return with(&ToolDrag::heldZ, z); }
    // The marker that must meet the target, `dx, dy` design units from the finger.
    ToolDrag tip(Sprite s, float dx, float dy) const {
        return with(&ToolDrag::tipSprite, s, &ToolDrag::tipAt, Point{dx, dy});
    }
    ToolDrag to(Sprite s) const { return with(&ToolDrag::target, s); }

    // --- landing ---
    ToolDrag landsAt(float x, float y) const { return with(&ToolDrag::snaps, true, &ToolDrag::snapAt, Point{x, y}); }
    // Shown where it lands, the held picture hidden.
    ToolDrag placing(Sprite s) const { return with(&ToolDrag::placed, s); }
    ToolDrag marksDone(int32_t Level::*flag) const { return with(&ToolDrag::done, flag); }
    ToolDrag landing(Call call) const { return with(&ToolDrag::landed, call); }
    ToolDrag then(Timed member, float delay) const { return with(&ToolDrag::next, member, &ToolDrag::after, delay); }

    // --- picking up and dropping ---
    ToolDrag pickingUp(Call call) const { return with(&ToolDrag::pickedUp, call); }
    ToolDrag dropping(Call call) const { return with(&ToolDrag::dropped, call); }
    ToolDrag backTo(float x, float y) const { return with(&ToolDrag::goesBack, true, &ToolDrag::backAt, Point{x, y}); }
    // Landing and way back are design points at the build's scales, not
    // points of the view's size of the moment.
    ToolDrag designPoints() const { return with(&ToolDrag::atDesignScale, true); }

    int32_t number;  // the level's selectedTool while it is held
    bool Level::*enabled;
    Sprite tool;   // touched to pick it up
    Sprite shows;  // the hint ring or arrow shown while it is held

    Sprite heldSprite = nullptr;
    Point heldAt;
    bool stays = false;
    int heldZ = 0;  // 0: left as built
    Sprite tipSprite = nullptr;
    Point tipAt;
    Sprite target = nullptr;

    bool snaps = false;
    Point snapAt;
    Sprite placed = nullptr;
    int32_t Level::*done = nullptr;
    Call landed = nullptr;
    Timed next = nullptr;
    float after = 0;

    Call pickedUp = nullptr;
    Call dropped = nullptr;
    bool goesBack = false;
    Point backAt;
    bool atDesignScale = false;

private:
    // The value's type is the field's: a level's call converts to it.
    template <class A>
    ToolDrag with(A ToolDrag::*field, std::common_type_t<A> value) const {
        ToolDrag copy = *this;
        copy.*field = value;
        return copy;
    }
    template <class A, class B>
    ToolDrag with(A ToolDrag::*first, std::common_type_t<A> a, B ToolDrag::*second, std::common_type_t<B> b) const {
        ToolDrag copy = with(first, a);
        copy.*second = b;
        return copy;
    }
};
