// Touch listeners: order, claiming, swallowing, pausing and the single touch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "stage.h"

using engine::Node;
using engine::Touch;
using engine::TouchListener;
using engine::Vec2;
using Log = std::vector<std::string>;

namespace {

// Listeners that write what they get into one log.
struct Listeners {
    Log log;
    std::vector<Vec2> began;

    // The callbacks keep this, so the Listeners object must stay in place while touches are sent.
    // The name is captured by value because the parameter ends with this call. The returned value
    // of onBegan is the claim; with claims false the listener hears the began and nothing more of
    // that touch.
    TouchListener* add(Node* node, const std::string& name, bool claims = false, bool swallows = false) {
        auto l = std::make_shared<TouchListener>();
        l->swallowTouches = swallows;
        l->onBegan = [this, name, claims](const Touch& t) {
            log.push_back(name + " began");
            began.push_back(t.location());
            return claims;
        };
        l->onMoved = [this, name](const Touch&) { log.push_back(name + " moved"); };
        l->onEnded = [this, name](const Touch&) { log.push_back(name + " ended"); };
        l->onCancelled = [this, name](const Touch&) { log.push_back(name + " cancelled"); };
        return node->addTouchListener(std::move(l));
    }
};

// The nodes in these tests are given no size, yet their listeners hear the touch: it is not
// matched against a node's area. The exact point therefore matters only where a location is
// compared.
const Vec2 kSpot{300, 400};

}  // namespace

// The last drawn hears first: z-order 1, then the equals at 0 from latest to earliest, then the
// layer itself, then its child at -1, which is drawn behind it.
TEST(TouchOrder, ReverseDrawingOrderWhateverTheVisibility) {
    enginetest::Stage s;
    Listeners ls;
    ls.add(s.layer, "layer");
    Node* a = s.layer->addChild(Node::create(), 0);
    Node* b = s.layer->addChild(Node::create(), 0);
    Node* hidden = s.layer->addChild(Node::create(), 0);
    Node* top = s.layer->addChild(Node::create(), 1);
    Node* behind = s.layer->addChild(Node::create(), -1);
    hidden->setVisible(false);
    // The listeners are added in an order unlike the expected one, with the layer's own first of
    // all, so the result can come only from the drawing order.
    for (auto [node, name] : {std::pair{a, "a"}, {b, "b"}, {hidden, "hidden"}, {top, "top"}, {behind, "behind"}}) {
        ls.add(node, name);
    }

    s.h.tap(kSpot);
    EXPECT_EQ(ls.log, (Log{"top began", "hidden began", "b began", "a began", "layer began", "behind began"}));
    EXPECT_EQ(ls.began.front(), kSpot);

    // Re-ordered to the same z-order, a now arrived last among its equals.
    ls.log.clear();
    // Setting the z-order a node already has still moves it behind its equals in arrival, so it is
    // drawn last among them and hears before them.
    a->setLocalZOrder(0);
    s.h.tap(kSpot);
    EXPECT_EQ(ls.log, (Log{"top began", "a began", "hidden began", "b began", "layer began", "behind began"}));
}

// Claiming and swallowing count only together. When the middle one does both, the bottom one hears
// nothing, although it would have claimed; when top and middle swallow without claiming, the began
// still reaches the bottom.
TEST(TouchClaims, ClaimersGetTheRestAndASwallowingClaimStopsTheBegan) {
    struct Case {
        const char* name;
        bool claims[3];  // top, middle, bottom
        bool swallows[3];
        Log log;
    };
    const Case cases[] = {
        {"nobody claims", {false, false, false}, {false, false, false},
         {"top began", "middle began", "bottom began"}},
        {"layers claim without swallowing", {true, false, true}, {false, false, false},
         {"top began", "middle began", "bottom began", "top moved", "bottom moved", "top ended", "bottom ended"}},
        {"a swallowing claim", {false, true, true}, {false, true, false},
         {"top began", "middle began", "middle moved", "middle ended"}},
        {"swallowing without a claim passes on", {false, false, true}, {true, true, false},
         {"top began", "middle began", "bottom began", "bottom moved", "bottom ended"}},
    };
    for (const Case& c : cases) {
        enginetest::Stage s;
        Listeners ls;
        const char* names[3] = {"top", "middle", "bottom"};
        // Z-orders 3, 2 and 1 make index 0 the topmost, matching the order of the arrays in Case.
        for (int i = 0; i < 3; ++i) ls.add(s.layer->addChild(Node::create(), 3 - i), names[i], c.claims[i], c.swallows[i]);
        s.h.down(kSpot);
        s.h.move(kSpot + Vec2{5, 0});
        s.h.up(kSpot + Vec2{5, 0});
        EXPECT_EQ(ls.log, c.log) << c.name;
    }
}

TEST(TouchClaims, CancelReachesOnlyTheClaimers) {
    enginetest::Stage s;
    Listeners ls;
    // Hears the began but does not claim it, so the cancel must pass it by.
    ls.add(s.layer->addChild(Node::create(), 1), "top");
    ls.add(s.layer->addChild(Node::create(), 0), "bottom", true);
    s.h.down(kSpot);
    s.h.cancel();
    EXPECT_EQ(ls.log, (Log{"top began", "bottom began", "bottom cancelled"}));
}

// Pausing in mid-touch drops the listener from that touch silently: top gets no moved, ended or
// cancelled. Its child keeps its claim, because pausing covers the node's own listeners and not
// those below it.
TEST(TouchPause, PausedListenersLoseTheRestOfTheirTouchAndResumedOnesHearAgain) {
    enginetest::Stage s;
    Listeners ls;
    Node* top = s.layer->addChild(Node::create(), 1);
    Node* child = top->addChild(Node::create(), 1);
    ls.add(top, "top", true);
    ls.add(child, "child", true);
    ls.add(s.layer, "layer", true);

    s.h.down(kSpot);
    top->pauseTouchListeners();  // not its child's
    // A move to the same spot is still reported as moved.
    s.h.move(kSpot);
    s.h.up(kSpot);
    EXPECT_EQ(ls.log, (Log{"child began", "top began", "layer began", "child moved", "layer moved", "child ended",
                           "layer ended"}));

    ls.log.clear();
    s.h.tap(kSpot);
    EXPECT_EQ(ls.log, (Log{"child began", "layer began", "child ended", "layer ended"}));

    ls.log.clear();
    top->resumeTouchListeners();
    // The resumed listener takes its old place in the order again. A tap is a down and an up
    // without a move, so no moved appears.
    s.h.tap(kSpot);
    EXPECT_EQ(ls.log, (Log{"child began", "top began", "layer began", "child ended", "top ended", "layer ended"}));
}

TEST(SingleTouch, ASecondFingerIsIgnoredUntilTheFirstLifts) {
    enginetest::Stage s;
    Listeners ls;
    ls.add(s.layer, "layer", true);
    s.h.down(kSpot, 0);
    // Everything finger 1 does while finger 0 is down is dropped, including its own lift, which
    // must not end finger 0's touch.
    s.h.down({100, 100}, 1);
    s.h.move({110, 100}, 1);
    s.h.up({110, 100}, 1);
    s.h.move({310, 400}, 0);
    s.h.up({310, 400}, 0);
    EXPECT_EQ(ls.log, (Log{"layer began", "layer moved", "layer ended"}));

    ls.log.clear();
    // With finger 0 lifted, finger 1 can be the touch; which id it has makes no difference.
    s.h.down({100, 100}, 1);
    s.h.up({100, 100}, 1);
    EXPECT_EQ(ls.log, (Log{"layer began", "layer ended"}));
    EXPECT_EQ(ls.began.back(), Vec2(100, 100));
}

TEST(SingleTouch, TheDispatcherKeepsTheFirstFingerWithOrWithoutAScene) {
    enginetest::Stage s;
    Listeners ls;
    ls.add(s.layer, "layer", true);
    // A dispatcher of the test's own, called directly, so that a missing scene can be passed
    // between two events of one touch.
    engine::TouchDispatcher d;
    engine::Scene& scene = *s.h.scene();
    // Only the id is set, since the dispatcher tells fingers apart by it and this test compares no
    // locations.
    auto finger = [](int id) {
        Touch t;
        t.id = id;
        return t;
    };
    d.dispatch(&scene, engine::TouchPhase::Began, finger(3));
    d.dispatch(&scene, engine::TouchPhase::Began, finger(4));
    d.dispatch(&scene, engine::TouchPhase::Moved, finger(4));
    d.dispatch(&scene, engine::TouchPhase::Moved, finger(3));
    EXPECT_EQ(ls.log, (Log{"layer began", "layer moved"}));
    // A fade: the listeners lose the touch, but the finger is still the touch.
    d.dispatch(nullptr, engine::TouchPhase::Moved, finger(3));
    // No listener holds the touch any more, but finger 3 is still remembered as the one that is
    // down.
    EXPECT_FALSE(d.hasTouch());
    // Finger 4 is refused because finger 3 has not lifted, and finger 3's move reaches nobody
    // because its claims are gone. The log stays at two entries.
    d.dispatch(&scene, engine::TouchPhase::Began, finger(4));
    d.dispatch(&scene, engine::TouchPhase::Moved, finger(3));
    EXPECT_EQ(ls.log.size(), 2u);
    // The lift frees the place even though no listener was following the finger, so finger 4 can
    // begin next.
    d.dispatch(&scene, engine::TouchPhase::Ended, finger(3));
    d.dispatch(&scene, engine::TouchPhase::Began, finger(4));
    EXPECT_EQ(ls.log.back(), "layer began");
    // Dropped: the next finger down begins afresh.
    d.drop();
    // Finger 4 never lifted; without the drop it would still hold the place and finger 5 would be
    // ignored.
    d.dispatch(&scene, engine::TouchPhase::Began, finger(5));
    EXPECT_EQ(ls.log, (Log{"layer began", "layer moved", "layer began", "layer began"}));
}

TEST(TouchListeners, GoWithTheirNodeWhenItLeavesTheScene) {
    enginetest::Stage s;
    Listeners ls;
    Node* leaving = s.layer->addChild(Node::create(), 1);
    ls.add(leaving, "leaving", true);
    ls.add(s.layer, "layer", true);
    s.h.down(kSpot);
    // The node claimed the touch before it left. Its claim goes with it and no cancelled is sent,
    // while the layer's claim on the same touch carries on.
    leaving->removeFromParent();
    s.h.step();  // gone at the end of this frame
    s.h.move(kSpot);
    s.h.up(kSpot);
    s.h.tap(kSpot);
    EXPECT_EQ(ls.log, (Log{"leaving began", "layer began", "layer moved", "layer ended", "layer began",
                           "layer ended"}));
}
