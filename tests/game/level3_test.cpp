// Level 3, cleaning and first aid: the scene as built, a whole play to the
// completion popup, and the touch sequences that go wrong.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "LevelScreen3.h"
#include "LevelScreen4.h"
#include "game_fixture.h"

using engine::Vec2;
using engine::testing::Harness;

namespace {

constexpr double kFrameTolerance = Harness::kFrame * 1.01;
constexpr int kSeen = 424242;     // tag put on a sparkle once it has been noted
const Vec2 kCottonTip{5, 45};     // the cotton's marker, from the finger
const Vec2 kOverDropperTip{55, 95};  // the finger, from the dropper's marker
const Vec2 kAway{650, 160};       // meets no target of any tool

}  // namespace

class Level3Test : public GameTest {
protected:
    struct Sparkle {
        double t;
        Vec2 at;
        int z;
    };

    void SetUp() override { level = start<LevelScreen3>(); }

    double now() { return h.director().time(); }
    bool running() { return layerOf<LevelScreen3>() == level; }

    // Notes what each frame showed: new sparkles, and any frame in which
    // not exactly one of the three faces was visible.
    void note() {
        if (!running()) return;
        for (const auto& child : level->children()) {
            if (std::string(child->kind()) != "ParticleSystem" || child->tag() == kSeen) continue;
            EXPECT_EQ(child->imageName(), "Clean Stars.plist");
            child->setTag(kSeen);
            sparkles.push_back({now(), designPos(child.get()), child->localZOrder()});
        }
        const int faces = int(level->faceSprite->isVisible()) + int(level->iceFaceSprite->isVisible()) +
                          int(level->stillFaceSprite->isVisible());
        if (faces != 1) ++framesWithoutOneFace;
    }
    void frame() {
        h.step();
        note();
    }
    void advance(double seconds) {
        const int frames = int(std::ceil(seconds / double(Harness::kFrame) - 1e-6));
        for (int i = 0; i < frames; ++i) frame();
    }
    // Runs frames until `done` holds and gives the time it first held.
    double until(const std::function<bool()>& done, double limit = 10) {
        const double end = now() + limit;
        while (!done()) {
            if (now() > end) {
                ADD_FAILURE() << "waited " << limit << " s in vain";
                return -1;
            }
            frame();
        }
        return now();
    }

    // The harness's straight drag, watched after every event. Gives the time
    // of the move that succeeded (the level lets go of the tool), or -1.
    double drag(Vec2 from, Vec2 to, int moves = 20) {
        h.down(from);
        note();
        const bool picked = level->selectedTool != 0;
        double success = -1;
        for (int i = 1; i <= moves; ++i) {
            h.move(from + (to - from) * (float(i) / float(moves)));
            note();
            if (picked && success < 0 && level->selectedTool == 0) success = now();
        }
        h.up(to);
        note();
        return success;
    }
    // The harness's rub: slide to `to`, then `moves` moves between it and a
    // point 6 to its right, then up.
    void rub(Vec2 from, Vec2 to, int moves, bool lift = true) {
        h.down(from);
        note();
        for (int i = 1; i <= 20; ++i) {
            h.move(from + (to - from) * (i / 20.0f));
            note();
        }
        rubHere(to, moves);
        if (lift) {
            h.up(to);
            note();
        }
    }
    void rubHere(Vec2 to, int moves) {
        for (int i = 0; i < moves; ++i) {
            h.move(i % 2 == 0 ? to + Vec2{6, 0} : to);
            note();
        }
    }
    // The finger point that puts the cotton's marker on a spot.
    Vec2 onSpot(int n) { return at("dirtSprite" + std::to_string(n)) - kCottonTip; }

    // Plays the level as a child would until `step` (1 cotton .. 6 bandage,
    // 7 the popup) is the next to do.
    void playTo(int step) {
        if (step > 1) {
            for (int n = 1; n <= 5; ++n) rub(at("cottonSprite"), onSpot(n), 90);
            advance(1.1);
        }
        if (step > 2) {
            drag(at("dropperBottleSprite"), at("eyeHint1", kOverDropperTip));
            advance(3.6);
        }
        if (step > 3) {
            drag(at("dropperBottleSprite"), at("eyeHint2", kOverDropperTip));
            advance(3.6);
        }
        if (step > 4) {
            drag(at("iceBagSprite"), at("faceSprite"));
            advance(5.1);
        }
        if (step > 5) {
            drag(at("boneScannerToolSprite"), at("boneTargetDot"));
            advance(6.1);
        }
        if (step > 6) {
            drag(at("bandageToolSprite"), at("bandageHint"));
            advance(6.6);
        }
    }

    std::vector<double> effectTimes(const std::string& file) {
        std::vector<double> out;
        for (const auto& e : h.events("effect")) {
            if (e.text("file") == file) out.push_back(e.t);
        }
        return out;
    }
    void expectAt(engine::Node* n, float x, float y, const char* what) {
        const Vec2 p = designPos(n);
        EXPECT_NEAR(p.x, x, 1e-3) << what;
        EXPECT_NEAR(p.y, y, 1e-3) << what;
    }
    int visibleHints() {
        int n = 0;
        for (auto* s : {level->dirtHint1, level->dirtHint2, level->dirtHint3, level->dirtHint4, level->dirtHint5,
                        level->eyeHint1, level->eyeHint2, level->boneHint, level->bandageHint}) {
            n += s->isVisible();
        }
        return n;
    }

    LevelScreen3* level = nullptr;
    std::vector<Sparkle> sparkles;
    int framesWithoutOneFace = 0;
};

// --- the scene as built ---

TEST_F(Level3Test, StartsWithOnlyTheCottonUsableAndTheActionsRunning) {
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->selectedTool, 0);
    EXPECT_TRUE(level->cottonEnabled);
    for (bool flag : {level->dropper1Enabled, level->dropper2Enabled, level->iceBagEnabled,
                      level->boneScannerEnabled, level->bandageEnabled}) {
        EXPECT_FALSE(flag);
    }
    EXPECT_EQ(level->iceDone + level->scrubSoundPlaying + level->dirtCleaned1 + level->dirtCleaned2 +
                  level->dirtCleaned3 + level->dirtCleaned4 + level->dirtCleaned5,
              0);

    // The three faces share a point and a z-order; only the plain one shows.
    for (auto* face : {level->faceSprite, level->iceFaceSprite, level->stillFaceSprite}) {
        expectAt(face, 388.991425f, 651.770447f, face->name().c_str());
        EXPECT_EQ(face->localZOrder(), 1);
    }
    note();
    EXPECT_TRUE(level->faceSprite->isVisible());
    EXPECT_EQ(framesWithoutOneFace, 0);

    // The cotton's and the dropper's markers wait off screen, behind the body.
    for (auto* dot : {level->cottonTipDot, level->dropperTipDot}) {
        EXPECT_EQ(dot->position(), Vec2(10000, 10000)) << dot->name();
        EXPECT_EQ(dot->localZOrder(), -1);
    }
    EXPECT_EQ(level->boneImageSprite->opacity(), 0);
    EXPECT_TRUE(level->boneImageSprite->isVisible());
    EXPECT_EQ(level->clockHandSprite->anchorPoint(), Vec2(0.5f, 0));
    EXPECT_EQ(visibleHints(), 0);

    // The cotton and the hidden hint rings pulse; the hidden drops fall, so a
    // drop shown later is already falling; the face changes its frame.
    const float dropY = designPos(level->dropSprite1).y;
    advance(0.3);
    EXPECT_NEAR(level->cottonSprite->scaleX(), 1.1f * 0.75f, 1e-3);
    EXPECT_NEAR(level->dirtHint3->scaleY(), 1.1f, 1e-3);
    EXPECT_NEAR(level->dropperBottleSprite->scaleX(), 0.75f, 1e-6) << "the bottle waits still";
    EXPECT_LT(designPos(level->dropSprite1).y, dropY);
    EXPECT_FALSE(level->dropSprite1->isVisible());
    advance(0.4);
    EXPECT_EQ(level->faceSprite->imageName(), "face_expression_02.png");
    EXPECT_EQ(h.count("missing"), 0);
}

// --- a whole play ---

TEST_F(Level3Test, PlaysFromTheBuildToThePopup) {
    // The cotton: each spot rubbed away in its own stroke, the scrubbing
    // sound looping only while the cotton rubs.
    for (int n = 1; n <= 5; ++n) {
        auto* dirt = h.find<engine::Sprite>("dirtSprite" + std::to_string(n));
        ASSERT_NE(dirt, nullptr);
        rub(at("cottonSprite"), onSpot(n), 90, false);
        EXPECT_EQ(level->selectedTool, 1);
        EXPECT_EQ(level->cottonSprite->localZOrder(), 550);
        EXPECT_EQ(level->scrubSoundPlaying, 1) << "spot " << n;
        EXPECT_EQ(h.audio().loops.size(), 1u);
        h.up(onSpot(n));
        EXPECT_EQ(dirt->opacity(), 0) << "spot " << n;
        EXPECT_EQ(level->scrubSoundPlaying, 0);
        EXPECT_TRUE(h.audio().loops.empty()) << "the scrubbing stops on release";
        expectAt(level->cottonSprite, 106, 79, "cotton back in the row");
        EXPECT_EQ(level->cottonSprite->localZOrder(), 5);
        EXPECT_EQ(visibleHints(), 0);
        EXPECT_EQ(level->dropper1Enabled, n == 5) << "spot " << n;
        EXPECT_EQ(level->cottonSprite->numberOfRunningActions() > 0, n < 5) << "the cotton pulses until done";
    }
    EXPECT_EQ(level->dirtCleaned1 + level->dirtCleaned2 + level->dirtCleaned3 + level->dirtCleaned4 +
                  level->dirtCleaned5,
              5);
    EXPECT_FALSE(level->cottonEnabled);
    EXPECT_GT(level->dropperBottleSprite->numberOfRunningActions(), 0u);
    EXPECT_EQ(effectTimes("Mask.mp3").size(), 5u);
    advance(1.1);
    ASSERT_EQ(sparkles.size(), 5u) << "one sparkle per spot";
    const Vec2 spotSparkles[] = {{369, 524}, {246, 315}, {388, 615}, {545, 327}, {394, 364}};
    for (const Vec2& p : spotSparkles) {
        bool found = false;
        for (const auto& s : sparkles) found = found || (std::abs(s.at.x - p.x) < 1e-3 && std::abs(s.at.y - p.y) < 1e-3);
        EXPECT_TRUE(found) << p.x << "," << p.y;
    }
    for (const auto& s : sparkles) EXPECT_EQ(s.z, 250);

    // The dropper, first eye: held over it, a drop falls 0.5 s later for 3 s.
    h.clearRecords();
    double success = drag(at("dropperBottleSprite"), at("eyeHint1", kOverDropperTip));
    ASSERT_GT(success, 0);
    EXPECT_EQ(h.count("effect", "file", "Button Tap.wav"), 1);
    expectAt(level->dropperSprite, 371, 732, "dropper held over the first eye");
    EXPECT_TRUE(level->dropperSprite->isVisible());
    EXPECT_EQ(level->dropperSprite->localZOrder(), 550);
    EXPECT_TRUE(level->stillFaceSprite->isVisible());
    EXPECT_EQ(level->dropperBottleSprite->imageName(), "eye_dropper_empty_bottle.png");
    EXPECT_FALSE(level->dropper1Enabled);
    EXPECT_FALSE(level->eyeHint1->isVisible());
    double shown = until([&] { return level->dropSprite1->isVisible(); });
    EXPECT_NEAR(shown - success, 0.5, kFrameTolerance);
    double hidden = until([&] { return !level->dropSprite1->isVisible(); });
    EXPECT_NEAR(hidden - shown, 3.0, kFrameTolerance);
    EXPECT_TRUE(level->dropper2Enabled);
    EXPECT_TRUE(level->faceSprite->isVisible());
    EXPECT_FALSE(level->dropperSprite->isVisible());
    EXPECT_EQ(level->dropperBottleSprite->imageName(), "eye_dropper_bottle.png");
    EXPECT_GT(level->dropperBottleSprite->numberOfRunningActions(), 0u);

    // The second eye, then the ice bag's turn.
    success = drag(at("dropperBottleSprite"), at("eyeHint2", kOverDropperTip));
    ASSERT_GT(success, 0);
    expectAt(level->dropperSprite, 462, 732, "dropper held over the second eye");
    shown = until([&] { return level->dropSprite2->isVisible(); });
    EXPECT_NEAR(shown - success, 0.5, kFrameTolerance);
    hidden = until([&] { return !level->dropSprite2->isVisible(); });
    EXPECT_NEAR(hidden - shown, 3.0, kFrameTolerance);
    EXPECT_FALSE(level->dropper2Enabled);
    EXPECT_TRUE(level->iceBagEnabled);
    EXPECT_GT(level->iceBagSprite->numberOfRunningActions(), 0u);
    EXPECT_TRUE(level->faceSprite->isVisible());

    // The ice bag: laid on the forehead with the ice face for 5 s.
    h.clearRecords();
    sparkles.clear();
    success = drag(at("iceBagSprite"), at("faceSprite"));
    ASSERT_GT(success, 0);
    expectAt(level->iceBagSprite, 380, 726, "bag on the forehead");
    EXPECT_TRUE(level->iceFaceSprite->isVisible());
    EXPECT_FALSE(level->arrowSprite->isVisible());
    EXPECT_GT(level->arrowSprite->position().x, 1000) << "the arrow is put off screen";
    EXPECT_EQ(level->iceDone, 1);
    const double iced = until([&] { return level->boneScannerEnabled; });
    EXPECT_NEAR(iced - success, 5.0, kFrameTolerance);
    ASSERT_EQ(effectTimes("Bell.mp3").size(), 1u);
    EXPECT_NEAR(effectTimes("Bell.mp3")[0], iced, 1e-9);
    ASSERT_EQ(sparkles.size(), 1u);
    EXPECT_NEAR(sparkles[0].t, iced, 1e-9);
    EXPECT_NEAR(sparkles[0].at.x, 392, 1e-3);
    EXPECT_NEAR(sparkles[0].at.y, 703, 1e-3);
    expectAt(level->iceBagSprite, 357, 72, "bag back in the row");
    EXPECT_TRUE(level->faceSprite->isVisible());
    EXPECT_FALSE(level->iceBagEnabled);
    EXPECT_GT(level->boneScannerToolSprite->numberOfRunningActions(), 0u);

    // The bone scanner: the bone shows three times over 6 s.
    h.clearRecords();
    sparkles.clear();
    success = drag(at("boneScannerToolSprite"), at("boneTargetDot"));
    ASSERT_GT(success, 0);
    expectAt(level->boneScannerSprite, 253, 415, "scanner on the arm");
    EXPECT_TRUE(level->boneScannerSprite->isVisible());
    EXPECT_FALSE(level->boneScannerToolSprite->isVisible());
    EXPECT_FALSE(level->boneHint->isVisible());
    // A fade hands its leftover time on, so the peaks show as 254 or 255.
    until([&] { return level->boneImageSprite->opacity() >= 254; });
    EXPECT_NEAR(now() - success, 1.0, kFrameTolerance);
    until([&] { return level->boneImageSprite->opacity() <= 1; });
    EXPECT_NEAR(now() - success, 2.0, kFrameTolerance);
    const double scanned = until([&] { return level->bandageEnabled; });
    EXPECT_NEAR(scanned - success, 6.0, kFrameTolerance);
    ASSERT_EQ(effectTimes("Bell.mp3").size(), 1u);
    EXPECT_NEAR(effectTimes("Bell.mp3")[0], scanned, 1e-9);
    ASSERT_EQ(sparkles.size(), 1u);
    EXPECT_NEAR(sparkles[0].at.x, 245, 1e-3);
    EXPECT_NEAR(sparkles[0].at.y, 427, 1e-3);
    EXPECT_FALSE(level->boneScannerSprite->isVisible());
    EXPECT_FALSE(level->boneImageSprite->isVisible());
    EXPECT_TRUE(level->boneScannerToolSprite->isVisible());

    // The bandage stays on the arm; the clock turns once, then the popup.
    h.clearRecords();
    success = drag(at("bandageToolSprite"), at("bandageHint"));
    ASSERT_GT(success, 0);
    expectAt(level->bandageSprite, 236, 397, "bandage on the arm");
    const double clock = until([&] { return level->clockHandSprite->isVisible(); });
    EXPECT_NEAR(clock - success, 0.5, kFrameTolerance);
    for (auto* s : {level->clockBackSprite, level->clockFaceSprite, level->clockCapSprite}) EXPECT_TRUE(s->isVisible());
    EXPECT_FALSE(level->settingsButton->isEnabled());
    advance(2.5);
    EXPECT_NEAR(level->clockHandSprite->rotation(), 180, 4) << "half a turn in 2.5 s";
    const double clockGone = until([&] { return !level->clockHandSprite->isVisible(); });
    EXPECT_NEAR(clockGone - clock, 5.0, kFrameTolerance);
    EXPECT_TRUE(level->settingsButton->isEnabled());
    EXPECT_TRUE(level->bandageToolSprite->isVisible());
    EXPECT_TRUE(level->bandageSprite->isVisible());
    EXPECT_EQ(level->completionMenu, nullptr);
    const double popup = until([&] { return level->completionMenu != nullptr; });
    EXPECT_NEAR(popup - clockGone, 1.0, kFrameTolerance);
    EXPECT_EQ(effectTimes("Level_Finish.mp3").size(), 1u);
    EXPECT_EQ(h.count("host", "text", "LoadingChartboost"), 1);
    EXPECT_FALSE(level->settingsButton->isEnabled());

    EXPECT_EQ(framesWithoutOneFace, 0);
    EXPECT_TRUE(h.audio().loops.empty());
    EXPECT_EQ(h.count("missing"), 0);

    h.clearRecords();
    h.tap(at("completionOkButton"));
    ASSERT_EQ(h.count("replace"), 1);
    EXPECT_EQ(h.events("replace")[0].text("name"), "LevelScreen4");
}
