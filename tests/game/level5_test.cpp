// Level 5: the crying baby, the two hand tools and the scissors on the cord,
// the cut, the bandage that stops the cry, the three pad taps and the popup.
#include <functional>
#include <string>
#include <vector>

#include "LevelScreen5.h"
#include "LevelScreen6.h"
#include "engine/particles.h"
#include "watched_level.h"

using engine::Vec2;

namespace {

// About 16.7 ms. With the margin below, a wait that should last 0.5 s passes when it measures
// between about 0.483 and 0.517 s.
constexpr double kFrame = 1.0 / 60.0;
// Timings are checked to within a frame (and float noise).
constexpr double kWithinAFrame = kFrame + 1e-4;

// The pad tap targets, where a finger taps them.
const Vec2 kPadTarget1{400, 344};
const Vec2 kPadTarget2{150, 610};
const Vec2 kPadTarget3{617, 610};

// The four tools that are dragged onto a ring, in the order they are used.
struct DragStep {
    const char* tool;  // where the finger goes down
    const char* ring;
    Vec2 tray;         // design place on the tray
    // Pointers to members, so a loop can read the flag of whichever level is current with
    // level->*s.enabled, even after a new level has been entered.
    bool LevelScreen5::*enabled;
    int32_t LevelScreen5::*done;
};
// The index doubles as the number of drags that must come first: kDrags[i] can be used once
// playDrags(i) has returned. A reordered row would break playDrags() and the tests that index this
// table.
const DragStep kDrags[] = {
    {"handTool1Sprite", "handTool1Hint", {147, 218}, &LevelScreen5::handTool1Enabled, &LevelScreen5::handTool1Done},
    {"handTool2Sprite", "handTool2Hint", {282, 214}, &LevelScreen5::handTool2Enabled, &LevelScreen5::handTool2Done},
    {"scissorsSprite", "scissorsHint", {389, 205}, &LevelScreen5::scissorsEnabled, &LevelScreen5::scissorsDone},
    {"bandageToolSprite", "bandageHint", {492, 204}, &LevelScreen5::bandageEnabled, &LevelScreen5::bandageDone},
};

}  // namespace

// The helpers work on `level`. A test that enters another level must assign the result of enter()
// to it, or they keep reading the previous one.
class Level5Test : public WatchedLevel<LevelScreen5> {
protected:
    void SetUp() override { level = enter(); }

    // A fresh level after its first frame, on which the baby starts to cry.
    LevelScreen5* enter() {
        LevelScreen5* l = start<LevelScreen5>();
        // This step is what sets off the cry; without it crySoundId would not yet name a playing
        // loop.
        h.step();
        return l;
    }

    // Looping cries still playing, from any scene.
    int cries() {
        int n = 0;
        // Loops are keyed by id, so two cries of the same file count as two. That is how a stacked
        // cry shows up.
        for (const auto& [id, file] : h.audio().loops) n += file == "babycry.mp3";
        return n;
    }

    // A positive result is the time of landing, which tests subtract from later times. A drag that
    // does not land gives a negative one.
    double use(const DragStep& s) { return drag(at(s.tool), at(s.ring)); }

    // Plays the level up to the step `drags` (0..4 drags done), as fast as
    // it lets a child.
    void playDrags(int drags) {
        // Entry i is the flag that drag i unlocks, not the one it needs: after hand tool 1 (i = 0)
        // the wait is for handTool2Enabled. The lambdas read `level` when they are called.
        const std::function<bool()> unlocked[] = {
            [&] { return level->handTool2Enabled; }, [&] { return level->scissorsEnabled; },
            [&] { return level->bandageEnabled; }, [&] { return level->padToolEnabled; }};
        for (int i = 0; i < drags; ++i) {
            // A fatal assertion leaves only this helper. The failure is recorded, but the calling
            // test goes on, so one broken step can bring further failures after it.
            ASSERT_GT(use(kDrags[i]), 0) << kDrags[i].tool;
            // Waiting on the flag keeps the next drag from starting while its tool is still
            // locked, when the touch would be ignored. It also absorbs the differing waits: 0.5 s
            // after a hand tool, 2.5 s after the cut.
            ASSERT_GT(until(unlocked[i]), 0) << kDrags[i].tool;
        }
    }

    // The particle systems in the layer: z-order and design point.
    struct Stars {
        int z;
        Vec2 at;
    };
    // Looks at direct children only and keeps their order. Tests rely on that order: back() is the
    // newest step sparkle at z 250, front() the final one at z 30.
    std::vector<Stars> sparkles() {
        std::vector<Stars> out;
        for (const auto& child : level->children()) {
            if (auto* p = dynamic_cast<engine::ParticleSystem*>(child.get())) {
                // Checked for every system found, so a different particle effect added straight to
                // the layer fails each test that calls this.
                EXPECT_EQ(p->imageName(), "Clean Stars.plist");
                out.push_back({p->localZOrder(), designPos(p)});
            }
        }
        return out;
    }

    void expectAtDesign(engine::Node* n, Vec2 expected) {
        const Vec2 p = designPos(n);
        EXPECT_NEAR(p.x, expected.x, 1e-3) << n->name();
        EXPECT_NEAR(p.y, expected.y, 1e-3) << n->name();
    }
    // The pulse is inferred from exactly one running action. A second pulse stacked on the first,
    // or a move running beside it, makes this false.
    bool pulsing(const char* name) { return node(name)->numberOfRunningActions() == 1; }

    // Spends 1.2 s of level time, which matters to a test that measures from the level's start.
    // The music, home, restart and next buttons are tapped only after this.
    void openColumn() {
        h.advance(0.6);
        h.tap(at("settingsButton"));
        h.advance(0.6);
    }

};

// --- building ---

// The level as its build leaves it, before its first frame.
class Level5BuildTest : public Level5Test {
protected:
    // Bypasses enter() and its step. The check below that no cry has been requested yet holds only
    // in this state.
    void SetUp() override {
        h.run(LevelScreen5::createScene());
        level = layerOf<LevelScreen5>();
    }
};

TEST_F(Level5BuildTest, StartsWithTheFirstHandToolUsableAndTheRingsTurning) {
    // SetUp() does not check the lookup, so this stops the test before a null level is
    // dereferenced.
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(sceneName(), "LevelScreen5");
    EXPECT_EQ(level->hudMenu->localZOrder(), 10);
    EXPECT_EQ(level->selectedTool, 0);
    EXPECT_TRUE(level->handTool1Enabled);
    EXPECT_FALSE(level->handTool2Enabled || level->scissorsEnabled || level->bandageEnabled ||
                 level->padToolEnabled);
    EXPECT_EQ(level->handTool1Done + level->handTool2Done + level->scissorsDone + level->bandageDone, 0);
    EXPECT_EQ(level->padStage, 0);

    // The pad targets are visible but flat, so they neither show nor catch a
    // touch beside their centre.
    const std::pair<const char*, Vec2> targets[] = {
        {"padHint1", kPadTarget1}, {"padHint2", kPadTarget2}, {"padHint3", kPadTarget3}};
    for (const auto& [name, pos] : targets) {
        engine::Node* n = node(name);
        ASSERT_NE(n, nullptr) << name;
        EXPECT_EQ(n->imageName(), "hint2.png");
        EXPECT_EQ(n->localZOrder(), 10);
        EXPECT_TRUE(n->isVisible());
        EXPECT_EQ(n->scaleX(), 0.0f);
        EXPECT_EQ(n->scaleY(), 0.0f);
        EXPECT_EQ(n->boundingBox().size.width, 0.0f);
        expectAtDesign(n, pos);
    }

    EXPECT_EQ(h.count("effect", "file", "babycry.mp3"), 0) << "the cry waits for the first frame";

    // The hidden rings keep turning; the tears bob between two heights.
    const float turned = level->handTool1Hint->rotation();
    // The waits from here on add up: the tears are checked at 0.3 and 0.6 s, the second face at
    // 1.4 s and the pulse at 1.5 s. A wait added in between shifts every later check.
    h.advance(0.3);
    EXPECT_NEAR(level->handTool1Hint->rotation() - turned, 36, 1) << "360 degrees in 3 s";
    expectAtDesign(level->eyeLashSprite, {392.984833f, 751.599915f});
    h.advance(0.3);
    expectAtDesign(level->eyeLashSprite, {392.984833f, 757.599915f});
    EXPECT_EQ(level->babySprite->imageName(), "baby_01.png");
    h.advance(0.8);
    // At 0.8 s a frame the second picture shows from 0.8 to 1.6 s, and the clock stands at 1.4 s.
    EXPECT_EQ(level->babySprite->imageName(), "baby_02.png") << "0.8 s a frame";
    h.advance(0.1);
    // 1.5 s is two pulses of 0.6 s plus half of a third, which is the peak. The axes peak at
    // different values: x at 1.1 * 0.75 = 0.825, y at 1.1.
    EXPECT_NEAR(level->handTool1Sprite->scaleX(), 1.1 * 0.75, 1e-3) << "the pulse peaks at 1.1 every 0.6 s";
    EXPECT_NEAR(level->handTool1Sprite->scaleY(), 1.1, 1e-3);
}

TEST_F(Level5Test, CryLoopsFromTheFirstFrameOnlyWhenSoundIsOn) {
    ASSERT_EQ(h.count("effect", "file", "babycry.mp3"), 1);
    const auto cry = h.events("effect").back();
    EXPECT_EQ(cry.text("file"), "babycry.mp3");
    EXPECT_TRUE(cry.flag("loop"));
    // The level must keep the id of the loop it started, because that id is what it later uses to
    // stop the cry.
    EXPECT_EQ(unsigned(cry.number("id")), level->crySoundId);
    EXPECT_EQ(level->crySoundPlaying, 1);
    EXPECT_EQ(cries(), 1);

    // Replaces asked during a fade keep only the latest: a level built and
    // dropped that way is never shown and never cries.
    h.clearRecords();
    h.director().replaceScene(LevelScreen5::createScene(), 0.5f);  // shown during the fade
    h.director().replaceScene(LevelScreen5::createScene(), 0.5f);  // dropped
    h.director().replaceScene(LevelScreen6::createScene(), 0.5f);
    finishFade();
    EXPECT_EQ(sceneName(), "LevelScreen6");
    // The records were cleared before the replaces, so the cry of the level from SetUp() is not
    // counted. The single event belongs to the level shown during the fade.
    EXPECT_EQ(h.count("effect", "file", "babycry.mp3"), 1) << "only the level that was shown cries";
    EXPECT_EQ(cries(), 0) << "and every cry has stopped";

    // A level entered with sound off stays silent, also once sound comes back.
    MUSIC = 0;
    h.clearRecords();
    // MUSIC has to be 0 before this call, since the frame inside enter() is the one that decides
    // whether the cry starts.
    level = enter();
    EXPECT_EQ(level->crySoundPlaying, 0);
    EXPECT_EQ(cries(), 0);
    openColumn();
    h.tap(at("musicButton"));
    ASSERT_EQ(MUSIC, 1);
    // A second is ample time for a cry to begin if switching the sound on could start one.
    h.advance(1);
    EXPECT_EQ(h.count("effect", "file", "babycry.mp3"), 0);
    EXPECT_EQ(cries(), 0);
}

// --- the treatment, as a child plays it ---

TEST_F(Level5Test, PlaythroughFromTheCryToThePopup) {
    const unsigned cryId = level->crySoundId;
    h.clearRecords();

    // Hand tool 1 lands on its ring while the finger is still down.
    h.down(at("handTool1Sprite"));
    EXPECT_EQ(level->selectedTool, 1);
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(visible("handTool1Hint"));
    EXPECT_EQ(level->handTool1Sprite->numberOfRunningActions(), 0u) << "the pulse stops in the finger";
    const double tool1Landed = glide(at("handTool1Sprite"), at("handTool1Hint"));
    ASSERT_GT(tool1Landed, 0);
    EXPECT_EQ(level->handTool1Done, 1);
    EXPECT_FALSE(level->handTool1Enabled);
    EXPECT_EQ(level->selectedTool, 0);
    EXPECT_FALSE(visible("handTool1Hint"));
    EXPECT_FALSE(visible("handTool1Sprite"));
    EXPECT_TRUE(visible("handTool1PlacedSprite"));
    h.up(at("handTool1Hint"));
    EXPECT_NEAR(until([&] { return level->handTool2Enabled; }) - tool1Landed, 0.5, kWithinAFrame);
    EXPECT_TRUE(pulsing("handTool2Sprite"));

    // Hand tool 2, then the scissors.
    const double tool2Landed = use(kDrags[1]);
    ASSERT_GT(tool2Landed, 0);
    EXPECT_EQ(level->handTool2Done, 1);
    EXPECT_TRUE(visible("handTool2PlacedSprite"));
    EXPECT_FALSE(visible("handTool2Sprite") || visible("handTool2Hint"));
    EXPECT_NEAR(until([&] { return level->scissorsEnabled; }) - tool2Landed, 0.5, kWithinAFrame);
    EXPECT_TRUE(pulsing("scissorsSprite"));

    const double cut = use(kDrags[2]);
    ASSERT_GT(cut, 0);
    EXPECT_EQ(level->scissorsDone, 1);
    EXPECT_FALSE(level->scissorsEnabled);
    EXPECT_TRUE(visible("scissorsOpenSprite"));
    EXPECT_FALSE(visible("scissorsSprite") || visible("scissorsHint"));
    EXPECT_EQ(clicks(), 3);
    EXPECT_EQ(bells(), 0);

    // The cut: the scissors close and the cord slides off below the screen.
    EXPECT_NEAR(until([&] { return visible("scissorsClosedSprite"); }) - cut, 1.0, kWithinAFrame);
    EXPECT_FALSE(visible("scissorsOpenSprite"));
    h.advance(0.5);
    expectAtDesign(level->navelFullSprite, {590, -500});
    // The tools go back from the cord to the tray, locked; the navel piece goes.
    const Vec2 droppedAt = designPos(level->handTool1Sprite);
    EXPECT_NEAR(until([&] { return visible("handTool1Sprite"); }) - cut, 2.0, kWithinAFrame);
    EXPECT_NEAR(designPos(level->handTool1Sprite).y, droppedAt.y, 30) << "starts from where it was dropped";
    for (const char* placed :
         {"handTool1PlacedSprite", "handTool2PlacedSprite", "scissorsOpenSprite", "scissorsClosedSprite"}) {
        EXPECT_FALSE(visible(placed)) << placed;
    }
    EXPECT_TRUE(visible("handTool2Sprite") && visible("scissorsSprite"));
    EXPECT_TRUE(sparkles().empty());
    EXPECT_NEAR(until([&] { return level->bandageEnabled; }) - cut, 2.5, kWithinAFrame);
    for (int i = 0; i < 3; ++i) {
        expectAtDesign(node(kDrags[i].tool), kDrags[i].tray);
        EXPECT_EQ(node(kDrags[i].tool)->numberOfRunningActions(), 0u) << kDrags[i].tool;
        EXPECT_FALSE(level->*kDrags[i].enabled);
    }
    expectAtDesign(level->navelSprite, {400, -500});
    EXPECT_EQ(bells(), 1);
    auto stars = sparkles();
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_EQ(stars[0].z, 250);
    EXPECT_NEAR(stars[0].at.x, 381, 1e-3);
    EXPECT_NEAR(stars[0].at.y, 594, 1e-3);
    EXPECT_TRUE(pulsing("bandageToolSprite"));
    EXPECT_EQ(cries(), 1) << "the baby cries until the bandage is on";

    // The bandage: a second one follows the finger and stays on the navel.
    const double bandaged = use(kDrags[3]);
    ASSERT_GT(bandaged, 0);
    EXPECT_EQ(level->bandageDone, 1);
    EXPECT_TRUE(visible("bandageSprite"));
    expectAtDesign(level->bandageSprite, {390, 590});
    expectAtDesign(level->bandageToolSprite, {492, 204});
    EXPECT_TRUE(visible("bandageToolSprite"));
    EXPECT_FALSE(visible("bandageHint"));
    EXPECT_NEAR(until([&] { return level->padToolEnabled; }) - bandaged, 0.5, kWithinAFrame);
    EXPECT_EQ(bells(), 2);
    EXPECT_EQ(sparkles().back().z, 250);
    EXPECT_NEAR(sparkles().back().at.y, 594, 1e-3);
    EXPECT_EQ(cries(), 0);
    ASSERT_EQ(h.count("stop-effect"), 1);
    EXPECT_EQ(unsigned(h.events("stop-effect")[0].number("id")), cryId);
    EXPECT_EQ(level->crySoundPlaying, 0);
    EXPECT_FALSE(visible("cryFaceSprite") || visible("eyeLashSprite"));
    EXPECT_TRUE(pulsing("padToolSprite"));

    // The pad: the tool, then the three targets in turn.
    h.tap(at("padToolSprite"));
    EXPECT_EQ(clicks(), 5);
    EXPECT_EQ(level->padStage, 1);
    EXPECT_FALSE(level->padToolEnabled);
    EXPECT_FALSE(pulsing("padToolSprite"));
    EXPECT_TRUE(visible("pad01Sprite") && visible("pad01bSprite"));
    EXPECT_EQ(level->padHint1->scaleX(), 1.0f) << "the plain scale, not the design scale";

    h.tap(kPadTarget1);
    EXPECT_EQ(level->padStage, 2);
    EXPECT_TRUE(visible("pad02Sprite") && visible("pad03Sprite"));
    EXPECT_FALSE(visible("pad01Sprite"));
    EXPECT_EQ(level->padHint1->scaleX(), 0.0f);
    EXPECT_EQ(level->padHint2->scaleX(), 1.0f);

    h.tap(kPadTarget2);
    EXPECT_EQ(level->padStage, 3);
    EXPECT_FALSE(visible("pad02Sprite") || visible("pad03Sprite"));
    EXPECT_TRUE(visible("pad04Sprite") && visible("pad05Sprite") && visible("pad06Sprite"));
    EXPECT_EQ(level->padHint3->scaleX(), 1.0f);

    h.down(kPadTarget3);
    const double lastTap = now();
    h.up(kPadTarget3);
    EXPECT_FALSE(visible("pad04Sprite") || visible("pad05Sprite"));
    for (const char* shown : {"pad01bSprite", "pad06Sprite", "pad07Sprite", "pad08Sprite", "pad09Sprite"}) {
        EXPECT_TRUE(visible(shown)) << shown;
    }
    EXPECT_EQ(level->padHint3->scaleX(), 0.0f);
    EXPECT_EQ(level->padStage, 3);
    stars = sparkles();
    ASSERT_FALSE(stars.empty());
    EXPECT_EQ(stars.front().z, 30) << "below the step sparkles";
    EXPECT_NEAR(stars.front().at.x, 384, 1e-3);
    EXPECT_NEAR(stars.front().at.y, 512, 1e-3);
    EXPECT_EQ(bells(), 2) << "the last sparkle has no bell";
    EXPECT_EQ(clicks(), 5);

    // The popup, 2 s after the last tap.
    EXPECT_NEAR(until([&] { return level->completionMenu != nullptr; }) - lastTap, 2.0, kWithinAFrame);
    expectThePopupOpens("LevelScreen6");
    EXPECT_EQ(h.count("stop-effect"), 1) << "leaving through the popup stops nothing twice";
}

// --- the cry belongs to its scene ---

TEST_F(Level5Test, CryStopsWhenTheLevelIsLeftAndARestartDoesNotStackIt) {
    struct Case {
        const char* button;
        const char* scene;
        int criesAfter;  // the new scene's own cry
    };
    const Case cases[] = {{"homeButton", "HelloWorld", 0}, {"restartButton", "LevelScreen5", 1},
                          {"nextButton", "LevelScreen6", 0}};
    for (const Case& c : cases) {
        // Each round enters its level on top of whatever the previous one left, so other cries may
        // be playing. That is why the expected number is worked out from `before`.
        level = enter();
        const unsigned oldCry = level->crySoundId;
        ASSERT_EQ(h.audio().loops.count(oldCry), 1u) << c.button;
        openColumn();
        const int before = cries();
        h.clearRecords();
        h.tap(at(c.button));
        finishFade();
        EXPECT_EQ(sceneName(), c.scene);
        EXPECT_EQ(h.audio().loops.count(oldCry), 0u) << c.button;
        // Leaving makes exactly one stop request, and it carries the old level's id.
        ASSERT_EQ(h.count("stop-effect"), 1) << c.button;
        EXPECT_EQ(unsigned(h.events("stop-effect")[0].number("id")), oldCry) << c.button;
        // The old cry goes and the new scene's own is added. With `before` at 1, home and next
        // give 1 - 1 + 0 = 0 and restart gives 1 - 1 + 1 = 1.
        EXPECT_EQ(cries(), before - 1 + c.criesAfter) << c.button;
        // Null for the home and next scenes, so the body runs only for the restart.
        if (auto* again = layerOf<LevelScreen5>()) {
            EXPECT_NE(again->crySoundId, oldCry);
            EXPECT_EQ(h.audio().loops.count(again->crySoundId), 1u) << "the new scene cries on its own";
        }
    }
}

// --- the edge cases ---

namespace {

// What a touch may change, to see that one changed nothing.
struct Snapshot {
    int32_t selectedTool, done, padStage;
    int enabled, hintsShown, clicks;
    // Compares field by field, so a new field must be added here as well or its changes go
    // unnoticed.
    bool operator==(const Snapshot& o) const {
        return selectedTool == o.selectedTool && done == o.done && padStage == o.padStage && enabled == o.enabled &&
               hintsShown == o.hintsShown && clicks == o.clicks;
    }
};

// A touch between two named nodes' centres; a tap when `to` is null.
struct Touch {
    const char* from;
    const char* to;
};

}  // namespace

class Level5EdgeTest : public Level5Test {
protected:
    Snapshot snapshot() {
        Snapshot s{};
        s.selectedTool = level->selectedTool;
        // The weights give each flag its own bit, so one mask shows which steps are done: hand
        // tool 1 and the scissors alone would give 1 + 4 = 5.
        s.done = level->handTool1Done + 2 * level->handTool2Done + 4 * level->scissorsDone + 8 * level->bandageDone;
        s.padStage = level->padStage;
        s.enabled = level->handTool1Enabled + 2 * level->handTool2Enabled + 4 * level->scissorsEnabled +
                    8 * level->bandageEnabled + 16 * level->padToolEnabled;
        for (const char* hint : {"handTool1Hint", "handTool2Hint", "scissorsHint", "bandageHint"}) {
            // Doubling shifts the earlier rings up one bit, so the first name ends up worth 8 and
            // the last 1. Only the scissors ring showing gives 2. The sum relies on s{} starting
            // at zero.
            s.hintsShown = 2 * s.hintsShown + visible(hint);
        }
        // Catches a touch that selected nothing but still made a click.
        s.clicks = clicks();
        return s;
    }
    void perform(const Touch& t) {
        if (t.to) {
            // The drag's result is dropped on purpose: callers judge the outcome by comparing
            // snapshots.
            drag(at(t.from), at(t.to));
        } else {
            h.tap(at(t.from));
        }
    }
    // Goes to the pad targets: all four drags and the pad tool.
    void playToPadTargets() {
        // Returns once padToolEnabled is set, so the tap that follows is accepted.
        playDrags(4);
        h.tap(at("padToolSprite"));
        ASSERT_EQ(level->padStage, 1);
    }
};

TEST_F(Level5EdgeTest, LockedToolsAndFlatTargetsIgnoreTouches) {
    struct Case {
        const char* name;
        int drags;  // played to their ends first
        std::vector<Touch> touches;
    };
    // Each list leaves out what is usable at that point: hand tool 1 at the start, the bandage
    // after the cut, the pad tool after four drags. Touching one of those would rightly change the
    // snapshot.
    const Case cases[] = {
        {"at the start",
         0,
         {{"handTool2Sprite", "handTool2Hint"},
          {"scissorsSprite", "scissorsHint"},
          {"bandageToolSprite", "bandageHint"},
          {"padToolSprite", nullptr},
          {"padHint1", nullptr},
          {"padHint2", nullptr},
          {"padHint3", nullptr}}},
        {"after the cut",
         3,
         {{"handTool1Sprite", "handTool1Hint"},
          {"handTool2Sprite", "handTool2Hint"},
          {"scissorsSprite", "scissorsHint"},
          {"padToolSprite", nullptr}}},
        {"before the pad tool",
         4,
         {{"bandageToolSprite", "bandageHint"},
          {"handTool1Sprite", "handTool1Hint"},
          {"padHint1", nullptr},
          {"padHint2", nullptr},
          {"padHint3", nullptr}}},
    };
    for (const Case& c : cases) {
        level = enter();
        playDrags(c.drags);
        for (const Touch& t : c.touches) {
            // Taken anew for each touch, so one that does change something is reported once and
            // does not fail those after it.
            const Snapshot before = snapshot();
            perform(t);
            EXPECT_TRUE(snapshot() == before) << c.name << ": " << t.from;
        }
    }
}

TEST_F(Level5EdgeTest, NothingUnlocksWhileAStepIsWaiting) {
    // Hand tool 2 stays locked during the half second after hand tool 1.
    ASSERT_GT(use(kDrags[0]), 0);
    const Snapshot before = snapshot();
    drag(at("handTool2Sprite"), at("handTool2Hint"));
    EXPECT_TRUE(snapshot() == before);
    // Also shows that the drag fitted inside the half second. Had it run longer, it could have
    // ended on an unlocked tool and proved nothing.
    EXPECT_FALSE(level->handTool2Enabled);
    // Together with the time the drag took, this must carry the clock past 0.5 s after the
    // landing. A much faster drag would need a longer wait here.
    h.advance(0.2);
    EXPECT_TRUE(level->handTool2Enabled);
}

TEST_F(Level5EdgeTest, ADropBesideTheRingPutsTheToolBackAndItPulsesAgain) {
    const Vec2 beside{150, 450};
    for (int i = 0; i < 4; ++i) {
        const DragStep& s = kDrags[i];
        level = enter();
        // Exactly i drags make tool i the one that is unlocked.
        playDrags(i);
        EXPECT_LT(drag(at(s.tool), beside), 0) << s.tool;
        EXPECT_EQ(level->selectedTool, 0) << s.tool;
        EXPECT_FALSE(visible(s.ring)) << s.tool;
        EXPECT_EQ(level->*s.done, 0) << s.tool;
        EXPECT_TRUE(level->*s.enabled) << s.tool;
        expectAtDesign(node(s.tool), s.tray);
        EXPECT_TRUE(pulsing(s.tool)) << s.tool;
        // Matters for the bandage, whose second piece follows the finger and must vanish after a
        // miss. For the other tools it has not been shown yet.
        EXPECT_FALSE(visible("bandageSprite")) << s.tool;
        // Not stuck: the next drag lands.
        EXPECT_GT(use(s), 0) << s.tool;
        EXPECT_EQ(level->*s.done, 1) << s.tool;
    }
}

TEST_F(Level5EdgeTest, ACancelledDragLeavesTheToolWhereTheLastMoveLeftIt) {
    h.down(at("handTool1Sprite"));
    h.slide(at("handTool1Sprite"), {250, 350}, 5);
    h.cancel();
    EXPECT_TRUE(h.logged("touch cancelled"));
    // Cancelling does not run the drop handling: the tool stays selected and its ring stays
    // visible until another touch ends.
    EXPECT_EQ(level->selectedTool, 1);
    expectAtDesign(level->handTool1Sprite, {250, 350});
    EXPECT_TRUE(visible("handTool1Hint"));
    // The next touch's end puts it back; then it can be used.
    h.tap({100, 900});
    EXPECT_EQ(level->selectedTool, 0);
    expectAtDesign(level->handTool1Sprite, {147, 218});
    EXPECT_TRUE(pulsing("handTool1Sprite"));
    EXPECT_GT(use(kDrags[0]), 0);
}

TEST_F(Level5EdgeTest, PadTargetsCountOnlyInTheirOrder) {
    playToPadTargets();
    struct Tap {
        Vec2 at;
        int32_t stageAfter;
    };
    // Traced from stage 1: targets 3 and 2 are too early, 1 moves on to 2, then a repeated 1 and
    // an early 3 do nothing, 2 moves on to 3, and going back to 1 or 2 does nothing. Target 3 is
    // missing at stage 3 because it would finish the level.
    const Tap taps[] = {{kPadTarget3, 1}, {kPadTarget2, 1}, {kPadTarget1, 2}, {kPadTarget1, 2}, {kPadTarget3, 2},
                        {kPadTarget2, 3}, {kPadTarget1, 3}, {kPadTarget2, 3}};
    for (const Tap& t : taps) {
        h.tap(t.at);
        EXPECT_EQ(level->padStage, t.stageAfter) << t.at.x << "," << t.at.y;
        // The schedule is checked because padStage reads 3 both before and after the finishing
        // tap.
        EXPECT_FALSE(level->isScheduled(&LevelFrame::LevelCompleted));
    }
    h.tap(kPadTarget3);
    EXPECT_TRUE(level->isScheduled(&LevelFrame::LevelCompleted));
}

// A target at scale 0 is not there to be hit, though its box, shrunk to
// its centre, still holds that point: after the last pad the third
// target's centre is such a point, and a tap on it must not play the step
// again with its sparkle.
TEST_F(Level5EdgeTest, AFlatPadTargetCannotBeHit) {
    playToPadTargets();
    for (const Vec2 target : {kPadTarget1, kPadTarget2, kPadTarget3}) h.tap(target);
    ASSERT_EQ(level->padHint3->scaleX(), 0.0f);
    ASSERT_TRUE(level->padHint3->boundingBox().contains(level->padHint3->position()));
    const size_t stars = sparkles().size();
    for (int i = 0; i < 3; ++i) h.tap(at("padHint3"));
    EXPECT_EQ(sparkles().size(), stars);
    EXPECT_TRUE(visible("pad07Sprite"));
}

TEST_F(Level5EdgeTest, SoundOffSilencesBellsAndClicksButTheBandageStillStopsTheCry) {
    struct Case {
        const char* name;
        bool offAtStart;
    };
    for (const Case c : {Case{"off from the start", true}, Case{"switched off in the level", false}}) {
        MUSIC = c.offAtStart ? 0 : 1;
        level = enter();
        // Doubles as the number of stops expected later: 0 when the cry never began, 1 when it was
        // playing.
        const int32_t crying = level->crySoundPlaying;
        EXPECT_EQ(crying, c.offAtStart ? 0 : 1) << c.name;
        if (!c.offAtStart) {
            openColumn();
            h.tap(at("musicButton"));
            ASSERT_EQ(MUSIC, 0) << c.name;
            h.tap(at("settingsButton"));
            h.advance(0.6);
        }
        // Cleared after the switch, so the cry's start and any sounds made while opening the
        // column are left out of the counts below.
        h.clearRecords();
        playToPadTargets();
        for (Vec2 target : {kPadTarget1, kPadTarget2, kPadTarget3}) h.tap(target);
        const auto stars = sparkles();
        ASSERT_FALSE(stars.empty()) << c.name;
        EXPECT_EQ(stars.front().z, 30) << c.name << ": the last sparkle comes without sound too";
        // Just past the 2 s between the last tap and the popup.
        h.advance(2.1);
        EXPECT_EQ(clicks() + bells(), 0) << c.name;
        // Covers every sound effect, including the one that otherwise comes with the popup.
        EXPECT_EQ(h.count("effect"), 0) << c.name;
        // Sound being off must not hold back the stop: a cry that began before the switch is still
        // stopped once, by the bandage.
        EXPECT_EQ(h.count("stop-effect"), crying) << c.name;
        EXPECT_EQ(level->crySoundPlaying, 0) << c.name;
        EXPECT_EQ(cries(), 0) << c.name;
        EXPECT_EQ(h.count("host", "text", "LoadingChartboost"), 1) << c.name;
        EXPECT_NE(level->completionMenu, nullptr) << c.name;
    }
}
