// Level 1: the tweezer takes the pests to the hand, the spray kills the
// germs, lotion and cream are rubbed on, two bandages are chosen, then the
// clock turns and the completion popup comes.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "LevelScreen1.h"
#include "engine/particles.h"
#include "watched_level.h"

namespace {

using engine::Vec2;
constexpr double kFrame = engine::testing::Harness::kFrame;

// Design points of the layout.
const Vec2 kTweezer{102, 75}, kMagnifier{233, 85}, kLotion{380, 80}, kCream{518, 80}, kBandageTool{653, 76};
// kHandDot is where the hand's target dot rests once the hand is fully in; until then the dot is
// on its way from x -500.
const Vec2 kPest1{236, 405}, kPest2{536, 326}, kHandDot{249, 508};
const Vec2 kWound1{238, 393};
const Vec2 kLayer1{236.242264f, 396.190247f}, kLayer2{538.745422f, 320.31485f};
const Vec2 kSpot1{320, 293}, kSpot2{454, 349};
// In the order of the designs: choice n is kChoices[n - 1].
const Vec2 kChoices[] = {{123, 380}, {300, 380}, {464, 380}, {622, 380}};
// Where the finger holds the spray so that its nozzle is on a point.
const Vec2 kNozzleToFinger{80, -145};

}  // namespace

// The step helpers only play and expect nothing themselves, so a test can run through earlier
// steps quickly and put its own checks where it needs them. Each helper relies on its tool being
// enabled, by the steps before it or by skipTo.
class Level1Test : public WatchedLevel<LevelScreen1> {
protected:
    // --- the steps, played as a child would ---
    void takePest(Vec2 pest) {
        // One unbroken touch: the tweezer has to meet the pest before it reaches the hand, and
        // letting go in between would send the pest back to its place.
        h.down(kTweezer);
        h.slide(kTweezer, pest);
        h.slide(pest, kHandDot);
        h.up(kHandDot);
    }
    void removePests() {
        takePest(kPest1);
        // The hand needs 0.5 s to leave. A pick-up during that move would overlap with it and
        // leave the hand out of reach, as TweezerTakenAgainAtOnceSendsTheHandAway shows.
        h.advance(0.6);  // the hand slides away first
        takePest(kPest2);
    }
    void openMagnifiedView() { h.drag(kMagnifier, kWound1); }
    // Picks up the spray and follows the germ, a finger's reach per move,
    // until the nozzle meets it; then lifts. Gives back the time of the hit.
    double sprayGerm(int k, int movesAfterHit = 0) {
        // k counts from 0, the sprite names from 1.
        const std::string germ = "germSprite" + std::to_string(k + 1);
        // A hit shows as the first death callback of this germ being scheduled, so that is what
        // the loop waits for.
        void (LevelScreen1::*first)(float) = kFirstDeath[k];
        Vec2 finger = kMagnifier;
        h.down(finger);
        // At most 600 moves, so a germ that is never hit ends the loop instead of hanging the run;
        // the returned time then marks no hit and the caller's checks have to catch it.
        for (int i = 0; i < 600 && !level->isScheduled(first); ++i) {
            Vec2 aim = at(germ) + kNozzleToFinger;
            // The finger stays within the 768 x 1024 design area, so for a germ near an edge the
            // nozzle may stop short until the germ wanders back.
            aim = {std::clamp(aim.x, 0.0f, 768.0f), std::clamp(aim.y, 0.0f, 1024.0f)};
            const Vec2 d = aim - finger;
            const float len = std::sqrt(d.x * d.x + d.y * d.y);
            // Goes at most 40 units towards the aim: from 100 units away the moves are 40, 40 and
            // 20. A distance of 0 takes the first branch, so nothing is divided by zero.
            finger = len <= 40 ? aim : finger + d * (40 / len);
            h.move(finger);
        }
        // Taken before the finger lifts, since the death timers run from the hit and lifting costs
        // time too.
        const double hit = h.director().time();
        for (int i = 0; i < movesAfterHit; ++i) h.move(finger);
        h.up(finger);
        return hit;
    }
    void killGerms() {
        openMagnifiedView();
        for (int k = 0; k < 4; ++k) {
            // The spray may have met this germ on its way to an earlier one; a dead germ would
            // never give the loop in sprayGerm another hit.
            if (!germDead(k)) sprayGerm(k);
        }
        // Outlasts the 0.9 s a death takes, so the tap that follows finds all four flags set and
        // can end the step.
        h.advance(1.0);
        h.tap(kMagnifier);
    }
    void rubLotion() {
        // A layer is done at the 246th move over it, so 250 leaves a small reserve.
        h.rub(kLotion, kLayer1, 250);
        h.rub(kLotion, kLayer2, 250);
    }
    void wipeCream() {
        // Cream needs 85 moves on a target; 90 is enough for each. The two lotion layers come
        // first, then the two spots.
        for (Vec2 target : {kLayer1, kLayer2, kSpot1, kSpot2}) h.rub(kCream, target, 90);
    }
    // choice runs from 1 to 4. The first call dresses the first wound, the next call the second,
    // because the level itself moves on to the next bandage.
    void chooseBandage(int choice) {
        h.tap(kBandageTool);
        h.tap(kChoices[choice - 1]);
    }

    // Makes one tool the usable one, as if the steps before it were done.
    enum class Step { Magnifier, Lotion, Cream, Bandage };
    // Sets the flags and nothing else: pests, wounds and layers stay as the level built them. The
    // second bandage has no step here, since choosing the first one enables it.
    void skipTo(Step step) {
        level->tweezerEnabled = false;
        level->magnifierEnabled = step == Step::Magnifier;
        level->lotionEnabled = step == Step::Lotion;
        level->creamEnabled = step == Step::Cream;
        level->bandage1Enabled = step == Step::Bandage;
    }

    // --- observations ---
    bool germDead(int k) {
        // Copies the four flags at each call, so a test that waits for a death has to ask again
        // after every frame.
        const int flags[] = {level->germDead1, level->germDead2, level->germDead3, level->germDead4};
        return flags[k] == 1;
    }
    // Positions (design units) of the particle effects of one description.
    std::vector<Vec2> effects(const std::string& plist) {
        std::vector<Vec2> out;
        for (const auto& child : level->children()) {
            // The description's name stands in the node's image name. An effect that has left the
            // layer is no longer found, so the list holds the living ones only.
            if (std::string(child->kind()) == "ParticleSystem" && child->imageName() == plist)
                out.push_back(designPos(child.get()));
        }
        return out;
    }
    // Counts from the last clearRecords on, not from the start of the level.
    int sounds(const char* file) { return h.count("effect", "file", file); }
    // Steps one frame at a time until `done`; the seconds that took, or -1.
    double secondsUntil(const std::function<bool()>& done, double limit = 10) {
        // The condition is asked before the first step, so one that already holds gives 0. It is
        // asked once per frame, which lets a condition also take notes as it goes.
        int frames = 0;
        while (!done()) {
            // Frames are counted instead of adding up seconds, so no rounding error builds up over
            // a long wait.
            if (frames * kFrame > limit) return -1;
            h.step();
            ++frames;
        }
        return frames * kFrame;
    }
    // Steps until `done`; the seconds from `t0` (director time) to then.
    double sinceUntil(double t0, const std::function<bool()>& done) {
        // The -1 of a timeout is dropped here, but the time since t0 is then beyond the 10 s limit
        // and fails any short expectation.
        secondsUntil(done);
        return h.director().time() - t0;
    }
    // Any running action counts, so for a germ this tells that it wanders and for a tool that it
    // pulses.
    bool pulsing(engine::Node* n) { return n->numberOfRunningActions() > 0; }

    // Indexed by k from 0, like germDead; sprayGerm takes the callback from here to recognise its
    // hit.
    static constexpr void (LevelScreen1::*kFirstDeath[4])(float) = {
        &LevelScreen1::DeadLice_01, &LevelScreen1::DeadLice_02, &LevelScreen1::DeadLice_03,
        &LevelScreen1::DeadLice_04};

};

// Times are seen only at whole frames, so one frame either way is allowed, and a little more for
// rounding. A macro rather than a function, so that a failure names the line of the test.
#define EXPECT_SECONDS(actual, expected) EXPECT_NEAR(actual, expected, kFrame + 1e-6)
// Two design points within a thousandth of a unit.
::testing::AssertionResult Near(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    // Each axis is compared alone and the limit itself still passes.
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                         << expected.y << ")";
}

// One level played from start to end. The records are cleared as each step begins, so the counts
// of sounds start at 0 there.
TEST_F(Level1Test, PlaythroughFromBuildToThePopup) {
    ASSERT_NE(level, nullptr);
    // Only the tweezer is usable and pulsing; the treatment layers wait.
    EXPECT_TRUE(level->tweezerEnabled);
    EXPECT_FALSE(level->magnifierEnabled || level->lotionEnabled || level->creamEnabled || level->bandage1Enabled);
    EXPECT_TRUE(pulsing(level->tweezerSprite));
    EXPECT_FALSE(pulsing(level->magnifierSprite));
    EXPECT_EQ(level->lotionCream1->opacity(), 0);
    EXPECT_FALSE(level->magnifiedView->isVisible());

    // Step 1: each pest to the hand that slides in.
    h.clearRecords();
    // Down alone, without the lift, so the state with the tool in the hand can be read.
    h.down(kTweezer);
    EXPECT_EQ(sounds("Button Tap.wav"), 1);
    EXPECT_EQ(level->selectedTool, 1);
    EXPECT_TRUE(level->hintSprite1->isVisible());
    EXPECT_TRUE(level->hintSprite2->isVisible());
    h.slide(kTweezer, kPest1);
    EXPECT_FALSE(level->hintSprite1->isVisible());
    // A held pest hangs 1 unit right of the finger and 60 above it: here at (237, 465).
    EXPECT_TRUE(Near(designPos(level->pestSprite1), kPest1 + Vec2{1, 60}));
    h.slide(kPest1, kHandDot);
    EXPECT_TRUE(Near(designPos(level->handSprite), {168, 528}));
    EXPECT_EQ(level->pest1Removed, 1);
    h.up(kHandDot);
    EXPECT_TRUE(Near(designPos(level->tweezerSprite), kTweezer));
    EXPECT_EQ(level->selectedTool, 0);
    // One pest is still there, so the tweezer stays the usable tool; the magnifier has to wait for
    // the second.
    EXPECT_TRUE(level->tweezerEnabled);
    EXPECT_TRUE(pulsing(level->tweezerSprite));
    h.advance(0.5);
    EXPECT_TRUE(Near(designPos(level->handSprite), {-500, 528}));
    // A delivered pest is shrunk to nothing, not removed; the sprite still has a position, which
    // ShrunkPestStillTakesTheFirstTestWhereItLies relies on.
    EXPECT_FLOAT_EQ(level->pestSprite1->scaleX(), 0);

    takePest(kPest2);
    EXPECT_EQ(level->pest2Removed, 1);
    EXPECT_FALSE(level->tweezerEnabled);
    EXPECT_FALSE(pulsing(level->tweezerSprite));
    EXPECT_TRUE(level->magnifierEnabled);
    EXPECT_TRUE(pulsing(level->magnifierSprite));

    // Step 2: the magnifier over a wound opens the view and turns into the spray.
    openMagnifiedView();
    EXPECT_EQ(level->sprayMode, 1);
    EXPECT_TRUE(level->magnifiedView->isVisible());
    EXPECT_TRUE(level->magnifiedFrame->isVisible());
    EXPECT_TRUE(level->germSprite3->isVisible());
    EXPECT_EQ(level->magnifierSprite->imageName(), "sprey.png");
    // The spray lies where the magnifier lay, so kMagnifier stays the point to touch for both.
    EXPECT_TRUE(Near(designPos(level->magnifierSprite), kMagnifier));
    for (int k = 0; k < 4; ++k) {
        // A germ hit on the way to an earlier one has had its death unseen, so its times can't be
        // measured any more.
        if (germDead(k)) continue;
        const std::string germ = "germSprite" + std::to_string(k + 1);
        auto* sprite = h.find<engine::Sprite>(germ);
        h.clearRecords();
        const double hit = sprayGerm(k);
        EXPECT_TRUE(level->sprayPuffSprite->isVisible());
        const Vec2 stoppedAt = designPos(sprite);
        const std::string n = std::to_string(k + 1);
        // All three times run from the hit: second picture after 0.2 s, third after 0.4 s, gone
        // after 0.9 s.
        EXPECT_SECONDS(sinceUntil(hit, [&] { return sprite->imageName() == "germ" + n + "_die2.png"; }), 0.2);
        int squeaks = 0;  // other germs may be hit on the way
        EXPECT_SECONDS(sinceUntil(hit,
                                  [&] {
                                      // Until the third picture shows, each frame notes the sounds
                                      // so far. The count kept is thus that of the frame before,
                                      // and the one sound more belongs to this germ, whatever
                                      // others were hit.
                                      if (sprite->imageName() == "germ" + n + "_die3.png") return true;
                                      squeaks = sounds("Wrong_tap.wav");
                                      return false;
                                  }),
                       0.4);
        EXPECT_TRUE(germDead(k)) << germ;
        EXPECT_EQ(sounds("Wrong_tap.wav"), squeaks + 1) << germ;
        EXPECT_FALSE(level->sprayPuffSprite->isVisible());
        // Compared exactly: after the hit the germ must not move even by a fraction until it is
        // taken away.
        EXPECT_EQ(designPos(sprite), stoppedAt) << "a sprayed germ stops wandering";
        // This is a position in the layer's own units, far outside the view, where no later spray
        // can meet the germ.
        EXPECT_SECONDS(sinceUntil(hit, [&] { return sprite->position() == Vec2(2000, 2000); }), 0.9);
        EXPECT_FLOAT_EQ(sprite->scaleX(), 0);
        if (k < 3) {
            EXPECT_TRUE(level->magnifiedView->isVisible()) << "the view stays open between touches";
        }
    }
    // The last germ dies after the finger lifted: the next touch of the spray
    // ends the step.
    EXPECT_TRUE(level->magnifierEnabled);
    h.tap(kMagnifier);
    EXPECT_FALSE(level->magnifierEnabled);
    EXPECT_TRUE(level->lotionEnabled);
    EXPECT_FALSE(level->magnifiedView->isVisible());
    EXPECT_EQ(level->magnifierSprite->imageName(), "magnifying.png");
    // With the picture the drawing order goes back too, so the tool no longer counts as the spray.
    EXPECT_EQ(level->magnifierSprite->localZOrder(), 20);
    EXPECT_TRUE(pulsing(level->lotionBottleSprite));

    // Step 3: lotion over both wounds, with the rub loop while rubbing.
    h.clearRecords();
    // 250 moves pass the 246 that finish a layer; the checks that follow see the finished state
    // after the finger has lifted.
    h.rub(kLotion, kLayer1, 250);
    EXPECT_EQ(level->lotionDone1, 1);
    EXPECT_EQ(level->lotionCream1->opacity(), 255);
    EXPECT_EQ(level->woundSprite1->opacity(), 0);
    EXPECT_EQ(sounds("Bell.mp3"), 1);
    // Comparing the whole list also proves that there is one effect and not several.
    EXPECT_EQ(effects("Clean Stars.plist"), std::vector<Vec2>{Vec2(215, 393)});
    EXPECT_EQ(h.count("effect", "file", "Mask.mp3"), 1);
    EXPECT_TRUE(h.audio().loops.empty()) << "the rub loop stops with the finger";
    // One wound treated is not enough: the cream waits for both.
    EXPECT_FALSE(level->creamEnabled);
    h.rub(kLotion, kLayer2, 250);
    EXPECT_EQ(level->lotionDone2, 1);
    EXPECT_EQ(level->woundSprite2->opacity(), 0);
    EXPECT_EQ(sounds("Bell.mp3"), 2);
    EXPECT_EQ(h.count("effect", "file", "Mask.mp3"), 2);
    EXPECT_TRUE(h.audio().loops.empty());
    EXPECT_FALSE(level->lotionEnabled);
    EXPECT_FALSE(pulsing(level->lotionBottleSprite));
    EXPECT_TRUE(level->creamEnabled);
    EXPECT_TRUE(level->biteSprite1->isVisible());
    EXPECT_TRUE(level->biteSprite2->isVisible());

    // Step 4: the cream wipes both lotion layers and both spots.
    h.clearRecords();
    // Over the wounds the stars appear beside the rubbed point, over the spots exactly on it.
    const Vec2 sparkles[] = {{215, 393}, {541, 317}, {320, 293}, {454, 349}};
    engine::Sprite* targets[] = {level->lotionCream1, level->lotionCream2, level->spotSprite1, level->spotSprite2};
    const Vec2 points[] = {kLayer1, kLayer2, kSpot1, kSpot2};
    for (int i = 0; i < 4; ++i) {
        h.rub(kCream, points[i], 90);
        EXPECT_EQ(targets[i]->opacity(), 0) << i;
        EXPECT_EQ(sounds("Bell.mp3"), i + 1);
        const auto stars = effects("Clean Stars.plist");
        // Searched for rather than compared as a whole, since the stars of earlier targets may
        // still be alive.
        EXPECT_NE(std::find(stars.begin(), stars.end(), sparkles[i]), stars.end()) << i;
        EXPECT_TRUE(h.audio().loops.empty());
        // Only the fourth target opens the next step: false for i from 0 to 2, true for 3.
        EXPECT_EQ(level->bandage1Enabled, i == 3);
    }
    EXPECT_EQ(level->creamDone1 + level->creamDone2 + level->creamDone3 + level->creamDone4, 4);
    EXPECT_FALSE(level->creamEnabled);
    EXPECT_FALSE(level->creamCottonSprite->isVisible());
    EXPECT_TRUE(pulsing(level->bandageToolSprite));

    // Steps 5 and 6: a bandage for each wound, the HUD off while choosing.
    h.clearRecords();
    h.tap(kBandageTool);
    EXPECT_TRUE(level->bandage1Choosing);
    EXPECT_TRUE(level->bandagePopupBackground->isVisible());
    EXPECT_TRUE(level->bandageChoice4->isVisible());
    EXPECT_FALSE(level->settingsButton->isEnabled());
    // The picture's name has the choice first and the wound last: the second choice on the first
    // wound is 02_03, the fourth on the second wound 04_04.
    h.tap(kChoices[1]);
    EXPECT_TRUE(level->bandageSprite1->isVisible());
    EXPECT_EQ(level->bandageSprite1->imageName(), "bandage_02_03.png");
    EXPECT_FALSE(level->bandagePopupBackground->isVisible());
    EXPECT_EQ(effects("Right_Star.plist"), std::vector<Vec2>{Vec2(239, 389)});
    EXPECT_EQ(sounds("Bell.mp3"), 1);
    EXPECT_TRUE(level->settingsButton->isEnabled());
    EXPECT_TRUE(level->homeButton->isEnabled()) << "all five come back, the closed column too";
    EXPECT_FALSE(level->bandage1Choosing);
    EXPECT_TRUE(level->bandage2Enabled);

    h.tap(kBandageTool);
    EXPECT_TRUE(level->bandage2Choosing);
    h.tap(kChoices[3]);
    EXPECT_EQ(level->bandageSprite2->imageName(), "bandage_04_04.png");
    EXPECT_EQ(sounds("Bell.mp3"), 2);
    // The star of the first bandage may still be there, so only the last one in the list is looked
    // at.
    EXPECT_EQ(effects("Right_Star.plist").back(), Vec2(543, 315));
    EXPECT_FALSE(level->bandage2Choosing);
    EXPECT_FALSE(pulsing(level->bandageToolSprite));

    // The clock turns 1 s after the second bandage, for 5 s; the popup comes
    // 1 s after it is gone.
    // (The choice was touched one frame before the finger lifted.)
    EXPECT_SECONDS(secondsUntil([&] { return level->clockFace->isVisible(); }), 1.0 - kFrame);
    EXPECT_TRUE(level->clockHand->isVisible() && level->clockCover->isVisible() &&
                level->clockBackground->isVisible());
    EXPECT_FALSE(level->settingsButton->isEnabled());
    // The level's own touch listener is paused besides the HUD, so neither buttons nor tools
    // answer while the clock turns.
    EXPECT_TRUE(level->touchListeners().front()->isPaused());
    EXPECT_SECONDS(secondsUntil([&] { return !level->clockFace->isVisible(); }), 5.0);
    // One full turn in the 5 s, and the hand keeps its final angle after the clock is hidden.
    EXPECT_NEAR(level->clockHand->rotation(), 360, 1e-3);
    EXPECT_TRUE(level->settingsButton->isEnabled());
    EXPECT_FALSE(level->touchListeners().front()->isPaused());
    EXPECT_EQ(h.count("host"), 0);
    EXPECT_SECONDS(secondsUntil([&] { return level->completionMenu != nullptr; }), 1.0);
    ASSERT_TRUE(level->completionOkButton != nullptr && level->completionCloseButton != nullptr);
    expectThePopupOpens("LevelScreen2");
}

TEST_F(Level1Test, GermsWanderTheirPathsHiddenFromTheStart) {
    // Mid-points of the legs that take time; the 0 s legs are jumps, seen in
    // where the next leg starts from.
    struct Sample { double t; int germ; Vec2 at; };
    // Sorted by time, because the test only steps forward. Germ 1 is at the same point at 1.0 and
    // 7.0 s, germ 2 at 1.5 and 7.5 s: the paths repeat after 6 s.
    const Sample samples[] = {
        {1.0, 1, {289.5, 576}},   {1.0, 3, {381.5, 596.5}}, {1.5, 2, {355, 591.5}},  {1.5, 4, {320, 745}},
        {2.5, 1, {553, 400.5}},   {2.5, 3, {244, 663}},     {4.0, 2, {388.5, 582}},  {4.0, 4, {362.5, 577}},
        {4.5, 1, {379.5, 570}},   {4.5, 3, {416.5, 491.5}}, {5.5, 2, {612.5, 580.5}}, {5.5, 4, {136.5, 756.5}},
        {7.0, 1, {289.5, 576}},   {7.5, 2, {355, 591.5}},
    };
    double now = 0;
    for (const Sample& s : samples) {
        // Advances by the difference only; two samples of the same moment advance by 0 and look at
        // the same frame.
        h.advance(s.t - now);
        now = s.t;
        engine::Node* germ = h.find("germSprite" + std::to_string(s.germ));
        EXPECT_FALSE(germ->isVisible());
        EXPECT_TRUE(Near(designPos(germ), s.at, 0.05f)) << "germ " << s.germ << " at " << s.t << " s";
    }
}

TEST_F(Level1Test, ShortTweezerTapLeavesTheHandPartWayIn) {
    // Press and lift come one frame apart, so the move in has hardly begun when the move out
    // starts.
    h.tap(kTweezer);
    h.advance(0.6);
    // The move out starts a frame after the move in and their displacements
    // add up: the hand stops short by the in-move's first frame.
    EXPECT_TRUE(Near(designPos(level->handSprite), {168 - 668.0f / 30, 528}, 0.01f));
    // The dot has its own way, 749 units from -500 to 249. One frame is a thirtieth of the 0.5 s
    // move, so it stops 24.97 units short, at about 224.03.
    EXPECT_TRUE(Near(designPos(level->handTargetDot), {249 - 749.0f / 30, 508}, 0.01f));
    // Held for 0.6 s, the move in ends before any move out starts, so nothing is added up this
    // time.
    h.down(kTweezer);
    h.advance(0.6);
    EXPECT_TRUE(Near(designPos(level->handSprite), {168, 528}, 0.01f)) << "the next pick-up brings it fully in";
    h.up(kTweezer);
    h.advance(0.6);
    EXPECT_TRUE(Near(designPos(level->handSprite), {-500, 528}, 0.01f));
}

TEST_F(Level1Test, TweezerTakenAgainAtOnceSendsTheHandAway) {
    h.down(kTweezer);
    h.advance(0.6);
    // The hand is fully in at this point; the release starts the 0.5 s move out, which the next
    // press then overlaps.
    h.up(kTweezer);
    h.down(kTweezer);  // one frame after the release
    h.advance(0.6);
    // The move in started a frame into the move out and adds only that frame.
    EXPECT_TRUE(Near(designPos(level->handSprite), {-500 + 668.0f / 30, 528}, 0.01f));
    // Both moves have to run out before the next pick-up, or their displacements would mix again.
    h.up(kTweezer);
    h.advance(0.6);
    takePest(kPest1);
    EXPECT_EQ(level->pest1Removed, 1) << "a later pick-up brings it in again";
}

TEST_F(Level1Test, PestLetGoBeforeTheHandGoesBack) {
    // Members are named by pointer, so that both pests go through the same checks on the one
    // level.
    struct Case { Vec2 pest; engine::Sprite* LevelScreen1::*sprite; engine::Sprite* LevelScreen1::*hint; };
    const Case cases[] = {{kPest1, &LevelScreen1::pestSprite1, &LevelScreen1::hintSprite1},
                          {kPest2, &LevelScreen1::pestSprite2, &LevelScreen1::hintSprite2}};
    for (const Case& c : cases) {
        h.down(kTweezer);
        h.slide(kTweezer, c.pest);
        // This point is well away from the hand, so the pest is carried but not delivered: it
        // hangs at (384 + 1, 250 + 60).
        h.slide(c.pest, {384, 250});
        EXPECT_TRUE(Near(designPos(level->*c.sprite), {385, 310}));
        h.up({384, 250});
        EXPECT_TRUE(Near(designPos(level->*c.sprite), c.pest));
        EXPECT_FALSE((level->*c.hint)->isVisible());
        EXPECT_TRUE(Near(designPos(level->tweezerSprite), kTweezer));
        EXPECT_EQ(level->pest1Removed + level->pest2Removed, 0);
        EXPECT_TRUE(level->tweezerEnabled);
        EXPECT_TRUE(pulsing(level->tweezerSprite));
        // Lets the hand leave before the second case picks the tweezer up.
        h.advance(0.6);
    }
}

TEST_F(Level1Test, PestsGoToTheHandInEitherOrder) {
    const Vec2 orders[][2] = {{kPest1, kPest2}, {kPest2, kPest1}};
    for (const auto& order : orders) {
        // Each order needs a fresh level, since a delivered pest doesn't come back.
        level = start<LevelScreen1>();
        takePest(order[0]);
        h.advance(0.6);
        takePest(order[1]);
        EXPECT_EQ(level->pest1Removed + level->pest2Removed, 2);
        EXPECT_TRUE(level->magnifierEnabled);
        EXPECT_FALSE(level->tweezerEnabled);
    }
}

TEST_F(Level1Test, ShrunkPestStillTakesTheFirstTestWhereItLies) {
    takePest(kPest1);
    // This is (250, 568): the shrunk pest stays where it hung above the hand when it was taken.
    const Vec2 shrunk = designPos(level->pestSprite1);
    ASSERT_TRUE(Near(shrunk, kHandDot + Vec2{1, 60}));
    h.advance(0.6);
    // Carry the second pest high above the hand, then come down onto the
    // point where the first one shrank.
    h.down(kTweezer);
    // The way round by y 700 keeps the tweezer clear of the first pest's resting place until the
    // jump.
    h.slide(kTweezer, kPest2);
    h.slide(kPest2, {536, 700});
    h.slide({536, 700}, {250, 700});
    const Vec2 carried = designPos(level->pestSprite2);
    // One jump to (250, 608) instead of a slide. Had the carried pest been tested it would hang at
    // (251, 668); that is where the shrunk one goes, 40 + 60 = 100 above its old place.
    h.move(shrunk + Vec2{0, 40});
    EXPECT_TRUE(Near(designPos(level->pestSprite1), shrunk + Vec2{1, 100})) << "the shrunk pest is taken";
    EXPECT_TRUE(Near(designPos(level->pestSprite2), carried)) << "the carried one is not tested";
    EXPECT_EQ(level->pest2Removed, 0);
    // Lower down the shrunk pest lies above the tweezer again and the carried
    // one is out of reach: it falls back home on release.
    h.slide(shrunk + Vec2{0, 40}, kHandDot);
    h.up(kHandDot);
    EXPECT_EQ(level->pest2Removed, 0);
    EXPECT_TRUE(Near(designPos(level->pestSprite2), kPest2));
    h.advance(0.6);
    takePest(kPest2);
    EXPECT_EQ(level->pest2Removed, 1) << "a straight second try still works";
    EXPECT_TRUE(level->magnifierEnabled);
}

TEST_F(Level1Test, SprayKillsNothingBeforeTheMagnifierFoundAWound) {
    // This makes the magnifier usable by really playing the step, with no wound touched by it yet.
    removePests();
    // Germ 1 crosses the lower middle, away from both wounds, from 2 s on.
    h.advance(2.0 - h.director().time());
    h.down(kMagnifier);
    // The offset puts the nozzle right on the germ at each of the 12 moves, so only the closed
    // view can be the reason that nothing dies.
    for (int i = 0; i < 12; ++i) h.move(at("germSprite1") + kNozzleToFinger);
    EXPECT_EQ(level->sprayMode, 0);
    EXPECT_FALSE(level->isScheduled(&LevelScreen1::DeadLice_01));
    EXPECT_TRUE(pulsing(level->germSprite1)) << "still wandering";
    // Without spray mode the nozzle dot stays parked far outside the layer, where no germ can come
    // to it.
    EXPECT_EQ(level->sprayNozzleDot->position(), Vec2(10000, 10000));
    h.up(kMagnifier);
    EXPECT_FALSE(level->magnifiedView->isVisible());

    // The same tool dragged over a wound does open the view, so the checks above didn't hold
    // merely because it was unusable.
    openMagnifiedView();
    h.advance(1.0);
    EXPECT_TRUE(level->magnifiedView->isVisible()) << "the view stays open between touches";
    EXPECT_EQ(level->magnifierSprite->imageName(), "sprey.png");
    EXPECT_TRUE(pulsing(level->magnifierSprite));
}

TEST_F(Level1Test, HitsOnAGermWhileItsDeathIsPendingCountOnce) {
    skipTo(Step::Magnifier);
    openMagnifiedView();
    h.clearRecords();
    // Ten more moves on the stopped germ, all within the first 0.2 s.
    sprayGerm(0, 10);
    // Longer than the 0.9 s of a death. Had each hit started a death of its own, there would be
    // more than one sound by now.
    h.advance(1.0);
    EXPECT_EQ(level->germDead1, 1);
    EXPECT_EQ(sounds("Wrong_tap.wav"), 1);
    EXPECT_EQ(level->germSprite1->position(), Vec2(2000, 2000));
}

TEST_F(Level1Test, CancelledTouchLeavesTheToolHeldForTheNextTouch) {
    struct Case {
        const char* name;
        Step step;  // the tweezer needs none
        bool tweezer;
        Vec2 tool;
        engine::Sprite* LevelScreen1::*moved;
        int selected;
        Vec2 home;
    };
    // For the tweezer the step is only a filler: its flag skips skipTo, and the level is used as
    // built.
    const Case cases[] = {
        {"tweezer", Step::Magnifier, true, kTweezer, &LevelScreen1::tweezerSprite, 1, kTweezer},
        {"magnifier", Step::Magnifier, false, kMagnifier, &LevelScreen1::magnifierSprite, 2, kMagnifier},
        {"lotion", Step::Lotion, false, kLotion, &LevelScreen1::lotionSprite, 3, kLotion},
        {"cream", Step::Cream, false, kCream, &LevelScreen1::creamCottonSprite, 4, kCream},
    };
    // No tool lies at the second point. A touch there would pick up nothing by itself, so whatever
    // moves must have been held from before.
    const Vec2 held{600, 800}, elsewhere{100, 900}, later{650, 700};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level = start<LevelScreen1>();
        if (!c.tweezer) skipTo(c.step);
        h.down(c.tool);
        h.slide(c.tool, held);
        h.cancel();
        EXPECT_TRUE(h.logged("touch cancelled"));
        // A cancel is not a release: the tool stays selected and where it was, and only a proper
        // end sends it home.
        EXPECT_EQ(level->selectedTool, c.selected);
        EXPECT_TRUE(Near(designPos(level->*c.moved), held));
        // The next touch, begun beside every tool, drags the held one.
        h.down(elsewhere);
        h.move(later);
        EXPECT_TRUE(Near(designPos(level->*c.moved), later));
        // The normal lift clears the selection, so the held state doesn't outlive the second
        // touch.
        h.up(later);
        EXPECT_EQ(level->selectedTool, 0);
        EXPECT_TRUE(Near(designPos(level->*c.moved), c.home));
    }
}

TEST_F(Level1Test, RubSoundLoopsWhileRubbingWithSoundOn) {
    // The last number is used twice: as the starts of the loop heard in total and as the loops
    // running at once.
    struct Case { const char* name; Step step; Vec2 tool, target; int music; int loops; };
    const Case cases[] = {
        {"lotion, sound on", Step::Lotion, kLotion, kLayer2, 1, 1},
        {"lotion, sound off", Step::Lotion, kLotion, kLayer2, 0, 0},
        {"cream, sound on", Step::Cream, kCream, kSpot2, 1, 1},
        {"cream, sound off", Step::Cream, kCream, kSpot2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level = start<LevelScreen1>();
        skipTo(c.step);
        // Set after the level is built but before the touch, so it is the rub that has to look at
        // the switch.
        MUSIC = c.music;
        h.clearRecords();
        h.down(c.tool);
        h.move(c.tool + Vec2{0, 10});
        EXPECT_EQ(h.count("effect", "file", "Mask.mp3"), 0) << "not before the first overlap";
        h.slide(c.tool, c.target);
        // Moves between two points 6 units apart, so the finger really moves but stays over the
        // target. Thirty such moves are far below the 85 and 246 that finish a target.
        for (int i = 0; i < 30; ++i) h.move(c.target + Vec2{float(i % 2) * 6, 0});
        // With sound on there is exactly one start for all the moves: the loop must not be started
        // anew at each of them.
        EXPECT_EQ(h.count("effect", "file", "Mask.mp3"), c.loops);
        EXPECT_EQ(h.audio().loops.size(), size_t(c.loops));
        EXPECT_EQ(level->rubSoundPlaying, c.loops);
        h.up(c.target);
        EXPECT_TRUE(h.audio().loops.empty()) << "stops with the finger, the step unfinished";
        EXPECT_EQ(level->rubSoundPlaying, 0);
        EXPECT_EQ(level->lotionDone2 + level->creamDone4, 0);
        // The next case builds its level with the sound on again.
        MUSIC = 1;
    }
}

// A rub's loop is its finger's: a touch gone without an end stops it at
// once, and leaves the tool held and the rub's count as they were, for the
// next touch to rub on.
TEST_F(Level1Test, ARubsLoopStopsWithItsTouchGone) {
    struct Case {
        const char* name;
        Step step;
        Vec2 tool, target;
        engine::Sprite* LevelScreen1::*rubbed;
        int selected;
    };
    const Case cases[] = {
        {"lotion", Step::Lotion, kLotion, kLayer1, &LevelScreen1::lotionCream1, 3},
        {"cream", Step::Cream, kCream, kSpot2, &LevelScreen1::spotSprite2, 4},
    };
    for (const Case& c : cases) {
        // Every way of losing a touch gets its own fresh level, so the opacity reached in one run
        // can't leak into the next.
        for (const TouchGone how : kTouchGone) {
            SCOPED_TRACE(std::string(c.name) + ", " + nameOf(how));
            level = start<LevelScreen1>();
            skipTo(c.step);
            h.down(c.tool);
            h.slide(c.tool, c.target);
            for (int i = 0; i < 10; ++i) h.move(c.target + Vec2{float(i % 2) * 6, 0});
            // The opacity shows how far the rub has come. It is kept to prove that losing the
            // touch neither resets nor advances it.
            const int opacity = (level->*c.rubbed)->opacity();
            if (!loseRubTouch(how, level->rubSoundPlaying)) continue;
            EXPECT_EQ(level->selectedTool, c.selected);
            EXPECT_EQ((level->*c.rubbed)->opacity(), opacity);
            // Begins on the target, not on the tool: the tool is still held and needs no new
            // pick-up.
            h.down(c.target);
            h.move(c.target + Vec2{6, 0});
            EXPECT_EQ(h.audio().loops.size(), 1u) << "the next touch rubs on";
            h.up(c.target);
            EXPECT_TRUE(h.audio().loops.empty());
        }
    }
}

TEST_F(Level1Test, RubbingCountsMovesNotTime) {
    // A row is the state after that many moves in total, not since the row before.
    struct Mark { int moves; int opacity; int woundOpacity; int sparkles; int done; };
    struct Case {
        const char* name;
        Step step;
        Vec2 tool, target;
        engine::Sprite* LevelScreen1::*layer;
        engine::Sprite* LevelScreen1::*wound;  // null: none
        int LevelScreen1::*done;
        std::vector<Mark> marks;
    };
    // The lotion gains 1 per move and jumps to 255 at the 246th, while the wound loses 3: 255 - 84
    // x 3 = 3, then 0. The cream's target also loses 3 per move. The stars come shortly before the
    // end, at the 244th and the 84th move. For the cream the wound column is unused.
    const Case cases[] = {
        {"lotion",
         Step::Lotion,
         kLotion,
         kLayer1,
         &LevelScreen1::lotionCream1,
         &LevelScreen1::woundSprite1,
         &LevelScreen1::lotionDone1,
         {{1, 1, 252, 0, 0}, {84, 84, 3, 0, 0}, {85, 85, 0, 0, 0}, {243, 243, 0, 0, 0}, {244, 244, 0, 1, 0},
          {245, 245, 0, 1, 0}, {246, 255, 0, 1, 1}, {300, 255, 0, 1, 1}}},
        {"cream",
         Step::Cream,
         kCream,
         kSpot1,
         &LevelScreen1::spotSprite1,
         nullptr,
         &LevelScreen1::creamDone3,
         {{1, 252, 0, 0, 0}, {83, 6, 0, 0, 0}, {84, 3, 0, 1, 0}, {85, 0, 0, 1, 1}, {100, 0, 0, 1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level = start<LevelScreen1>();
        skipTo(c.step);
        h.clearRecords();
        h.down(c.tool);
        int moves = 0;
        for (const Mark& m : c.marks) {
            // Slow or fast, only the count of moves over the target matters.
            while (moves < m.moves) {
                h.move(c.target + Vec2{float(moves % 2) * 6, 0});
                // Every seventh move is followed by 0.2 s of rest. If time counted, the opacities
                // would run ahead of the table.
                if (moves % 7 == 0) h.advance(0.2);
                ++moves;
            }
            EXPECT_EQ((level->*c.layer)->opacity(), m.opacity) << m.moves << " moves";
            // The cream case has no wound to fade, hence the null pointer.
            if (c.wound) {
                EXPECT_EQ((level->*c.wound)->opacity(), m.woundOpacity) << m.moves << " moves";
            }
            EXPECT_EQ(sounds("Bell.mp3"), m.sparkles) << m.moves << " moves";
            EXPECT_EQ(level->*c.done, m.done) << m.moves << " moves";
        }
        h.up(c.target);
    }
}

TEST_F(Level1Test, EachBandageChoiceGivesItsDesign) {
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE("choice " + std::to_string(k));
        level = start<LevelScreen1>();
        skipTo(Step::Bandage);
        chooseBandage(k);
        // The second choice mirrors the first, 1 with 4 and 2 with 3, so over the four rounds each
        // design is seen on both wounds.
        chooseBandage(5 - k);
        EXPECT_EQ(level->bandageSprite1->imageName(), "bandage_0" + std::to_string(k) + "_03.png");
        EXPECT_EQ(level->bandageSprite2->imageName(), "bandage_0" + std::to_string(5 - k) + "_04.png");
        EXPECT_TRUE(level->bandageSprite1->isVisible() && level->bandageSprite2->isVisible());
        // The clock is scheduled by the second choice; its start is only looked up here, not
        // waited for.
        EXPECT_TRUE(level->isScheduled(&LevelScreen1::clockMethod));
    }
}

TEST_F(Level1Test, OpenBandageChoiceIgnoresEverythingButTheChoices) {
    skipTo(Step::Bandage);
    h.advance(0.6);
    h.tap(kBandageTool);
    ASSERT_TRUE(level->bandage1Choosing);
    h.clearRecords();
    // The first point lies between choices 1 and 2 (x 123 and 300), the others above the row, on
    // the tool that opened the choice and near both edges.
    const Vec2 beside[] = {{211, 380}, {384, 480}, kBandageTool, {40, 600}, {700, 600}};
    for (Vec2 p : beside) h.tap(p);
    h.tap(at("settingsButton"));
    EXPECT_FALSE(level->settingsOpen) << "the HUD is off while choosing";
    // No tap sound either, so the buttons and tools took no notice at all.
    EXPECT_EQ(h.count("effect"), 0);
    EXPECT_TRUE(level->bandage1Choosing);
    EXPECT_FALSE(level->bandage2Enabled);
    EXPECT_TRUE(level->bandagePopupBackground->isVisible());
    EXPECT_FALSE(level->bandageSprite1->isVisible());
    h.tap(kChoices[2]);
    EXPECT_FALSE(level->bandage1Choosing);
    // The same tap that did nothing before now opens the column, so the HUD is really back.
    h.tap(at("settingsButton"));
    EXPECT_TRUE(level->settingsOpen);
}

TEST_F(Level1Test, NothingAnswersDuringTheClock) {
    skipTo(Step::Bandage);
    // Two choices in a row, as the clock needs both bandages; both may have the same design.
    chooseBandage(1);
    chooseBandage(1);
    h.advance(1.0);
    ASSERT_TRUE(level->clockFace->isVisible());
    h.clearRecords();
    // One touch for the HUD, one tap and one drag for the level's tools.
    h.tap(at("settingsButton"));
    h.tap(kBandageTool);
    h.drag(kMagnifier, kWound1);
    EXPECT_FALSE(level->settingsOpen);
    EXPECT_EQ(h.count("effect"), 0);
    // The level's touch handler logs a line beginning with this prefix. None since clearRecords
    // means that no touch reached it, which says more than unchanged state would.
    const auto& lines = h.logLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("x==>", 0) == 0; }),
              0)
        << "the level's touch handlers are off";
    h.advance(5.0);
    EXPECT_FALSE(level->clockFace->isVisible());
    h.tap(kBandageTool);
    // The log has layer units: 653 x 576 / 768 = 489.75 across, with the height unchanged.
    EXPECT_TRUE(h.logged("x==>489.750000,y==>76.000000")) << "and back on once the clock is gone";
}

TEST_F(Level1Test, ATurnedScreenKeepsTheLevelAsBuiltAndTheRestartFillsIt) {
    // A tall phone's level (576 x 1024) on a tablet turned to landscape
    // mid-level (1920 x 1080): scale 1080 / 1024, the level centred with
    // bars 656.25 pixels wide on either side.
    takePest(kPest1);
    ASSERT_EQ(level->pest1Removed, 1);
    h.director().setFrameSize({1920, 1080});
    EXPECT_EQ(h.director().getVisibleSize(), engine::Size(576, 1024)) << "the level's handlers keep its space";

    // A finger on the tweezer where the turned screen shows it: the layer
    // sees the point it was built at.
    const float scale = 1080.0f / 1024, bar = (1920 - 576 * scale) / 2;
    // In the layer's units, not the design's: 102 x 576 / 768 = 76.5.
    const Vec2 tweezer = level->tweezerSprite->position();
    ASSERT_EQ(tweezer, Vec2(76.5f, 75));
    // Screen pixels count down from the top and the layer counts up from the bottom, hence 1024 -
    // y. The tweezer is at about (736.9, 1000.9) on the turned screen.
    const Vec2 onScreen{bar + tweezer.x * scale, (1024 - tweezer.y) * scale};
    // Queued in raw pixels of the frame, so the view's own conversion is tested; it takes effect
    // at the next step.
    h.director().queueTouch(engine::TouchPhase::Began, 0, onScreen);
    h.step();
    EXPECT_NEAR(level->touchLocation.x, tweezer.x, 1e-3);
    EXPECT_NEAR(level->touchLocation.y, tweezer.y, 1e-3);
    EXPECT_EQ(level->selectedTool, 1) << "the touch picked the tweezer up";
    // Lifted far from where it began, so that being back home is the level's doing and not the
    // finger's.
    h.director().queueTouch(engine::TouchPhase::Ended, 0, onScreen + Vec2(300, -400));
    h.step();
    EXPECT_EQ(level->tweezerSprite->position(), tweezer) << "released, it goes home in the level's own space";
    EXPECT_EQ(level->pest1Removed, 1) << "nothing of the level is lost";

    // The next build fills the landscape frame: 1821 units wide.
    restartFromTheGear();
    auto* fresh = layerOf<LevelScreen1>();
    ASSERT_NE(fresh, level);
    // 1920 x 1024 / 1080 = 1820.4, rounded up.
    EXPECT_EQ(h.director().getVisibleSize(), engine::Size(1821, 1024));
    EXPECT_FLOAT_EQ(fresh->designScaleX, 1821.0f / 768);
    // The fresh level stretches the design across the new width: 102 x 1821 / 768 is about 241.9,
    // while the height keeps its 75.
    EXPECT_EQ(fresh->tweezerSprite->position(), Vec2(102 * 1821.0f / 768, 75));
}
