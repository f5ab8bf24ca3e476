// Level 7, dress-up: the scene as laid out, the four wardrobe cycles with
// their bounces, bells and sparkles, touches that miss, and a long soak.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "LevelScreen7.h"
#include "Levels.h"
#include "engine/particles.h"
#include "watched_level.h"

using engine::Vec2;

namespace {

// One wardrobe category: its button, the sprite that wears the item, the
// counter, the image name of item n, how many items it has, the image on
// show at the start and where its sparkles burst (design units).
struct Category {
    const char* label;
    const char* button;
    const char* item;
    int LevelScreen7::*index;
    const char* prefix;
    int count;
    const char* startImage;
    Vec2 sparkleAt;

    std::string image(int n) const {
        char name[32];
        std::snprintf(name, sizeof name, "%s%02d.png", prefix, n);
        return name;
    }
};
const Category kCategories[] = {
    {"dress", "dressButtonSprite", "dressSprite", &LevelScreen7::dressIndex, "L7_cloths_", 20, "L7_cloths_01.png",
     {384, 537}},
    {"trousers", "pantsButtonSprite", "pantsSprite", &LevelScreen7::pantsIndex, "L7_pants_", 20, "L7_pants_01.png",
     {384, 440}},
    {"glasses", "gogglesButtonSprite", "glassesSprite", &LevelScreen7::glassesIndex, "L7_glasses_", 9,
     "L7_glasses_01.png", {384, 704}},
    {"toy", "toyButtonSprite", "toySprite", &LevelScreen7::toyIndex, "L7_toy_", 10, "L7_toy_10.png", {561, 643}},
};

}  // namespace

class Level7Test : public WatchedLevel<LevelScreen7> {
protected:
    void SetUp() override {
        WatchedLevel::SetUp();
        ASSERT_NE(level, nullptr);
        h.clearRecords();
    }

    std::string image(const char* name) { return node(name)->imageName(); }

    // The design points of the sparkles in the layer now.
    std::vector<Vec2> sparkles() {
        std::vector<Vec2> out;
        for (const auto& child : level->children()) {
            if (auto* p = dynamic_cast<engine::ParticleSystem*>(child.get())) {
                EXPECT_EQ(p->imageName(), "Clean Stars.plist");
                EXPECT_EQ(p->localZOrder(), 250);
                out.push_back(designPos(p));
            }
        }
        return out;
    }
    int sparklesAt(Vec2 point) {
        int n = 0;
        for (Vec2 p : sparkles()) n += (std::abs(p.x - point.x) < 1e-3f && std::abs(p.y - point.y) < 1e-3f);
        return n;
    }

    // Everything a touch could change: the item images, the counters, the
    // buttons' scales and actions, sounds and sparkles.
    std::string wardrobeState() {
        std::string s;
        for (const Category& c : kCategories) {
            engine::Node* b = node(c.button);
            s += image(c.item) + " " + std::to_string(level->*c.index) + " " + std::to_string(b->scaleX()) + "," +
                 std::to_string(b->scaleY()) + " " + std::to_string(b->numberOfRunningActions()) + "; ";
        }
        s += "effects " + std::to_string(h.count("effect")) + ", sparkles " + std::to_string(sparkles().size());
        return s;
    }

    void expectAtDesignScale(engine::Node* n, const std::string& what) {
        EXPECT_FLOAT_EQ(n->scaleX(), level->designScaleX) << what;
        EXPECT_FLOAT_EQ(n->scaleY(), level->designScaleY) << what;
    }

};

// --- building ---

TEST_F(Level7Test, StartsOnTheFirstItemOfEveryCategory) {
    EXPECT_EQ(sceneName(), "LevelScreen7");
    EXPECT_FLOAT_EQ(level->designScaleX, 0.75f);
    EXPECT_FLOAT_EQ(level->designScaleY, 1.0f);
    for (const Category& c : kCategories) EXPECT_EQ(level->*c.index, 1) << c.label;

    EXPECT_EQ(level->numberOfTimers(), 0u);
    EXPECT_EQ(h.count("effect"), 0);
    EXPECT_TRUE(sparkles().empty());
}

TEST_F(Level7Test, DressesThePatientFromBackToFront) {
    // Same z-orders are drawn in the order of building: the dress above the
    // panel, the trousers above the buttons, the menu above the toy.
    const std::vector<std::string> expected = {
        "backgroundSprite", "bodySprite",          "panelSprite",     "dressSprite", "dressButtonSprite",
        "pantsButtonSprite", "gogglesButtonSprite", "toyButtonSprite", "pantsSprite", "faceSprite",
        "glassesSprite",     "toySprite",           "hudMenu"};
    std::vector<std::string> order;
    for (const auto& child : level->children()) order.push_back(child->name());
    EXPECT_EQ(order, expected);
}

TEST_F(Level7Test, SettingsColumnIsTheWayOut) {
    // The wardrobe has no end of its own: the column leads out of it, and on
    // only when the table has a level after it.
    const bool followed = findLevel(level->levelNumber() + 1) != nullptr;
    EXPECT_EQ(level->nextButton != nullptr, followed);
    std::vector<std::string> expected = {"restartButton", "musicButton", "homeButton", "settingsButton"};
    if (followed) expected.insert(expected.end() - 1, "nextButton");
    std::vector<std::string> items;
    for (const auto& child : level->hudMenu->children()) items.push_back(child->name());
    EXPECT_EQ(items, expected);

    h.advance(0.6);
    h.tap(at("settingsButton"));
    h.advance(0.6);
    EXPECT_TRUE(level->settingsOpen);
    for (auto* b : {level->homeButton, level->musicButton, level->restartButton}) EXPECT_TRUE(b->isEnabled());
}

TEST_F(Level7Test, RestartStartsUndressed) {
    h.tap(at("dressButtonSprite"));
    h.tap(at("toyButtonSprite"));
    h.advance(0.6);
    restartFromTheGear();
    auto* fresh = layerOf<LevelScreen7>();
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh, level);
    level = fresh;
    for (const Category& c : kCategories) {
        EXPECT_EQ(level->*c.index, 1) << c.label;
        EXPECT_EQ(image(c.item), c.startImage) << c.label;
    }
}

// --- the wardrobe ---

TEST_F(Level7Test, EachButtonStepsItsCategoryThroughItsCycle) {
    for (const Category& c : kCategories) {
        SCOPED_TRACE(c.label);
        level = start<LevelScreen7>();
        h.clearRecords();
        // The image after n touches; the cycle runs 2, 3, ..., count, 1, 2.
        std::vector<std::pair<int, int>> expected = {{1, 2}, {c.count - 1, c.count}, {c.count, 1}, {c.count + 1, 2}};
        int touches = 0;
        for (auto [after, shown] : expected) {
            while (touches < after) {
                h.tap(at(c.button));
                ++touches;
                EXPECT_EQ(bells(), touches);
                EXPECT_EQ(sparklesAt(c.sparkleAt), touches);
            }
            EXPECT_EQ(image(c.item), c.image(shown)) << after << " touches";
            EXPECT_EQ(level->*c.index, shown) << after << " touches";
        }
        // The other categories keep their first items.
        for (const Category& other : kCategories) {
            if (&other == &c) continue;
            EXPECT_EQ(image(other.item), other.startImage) << other.label;
            EXPECT_EQ(level->*other.index, 1) << other.label;
        }
        // No click: the bell is the buttons' only sound.
        EXPECT_EQ(h.count("effect"), touches);
        EXPECT_EQ(h.count("effect", "file", "Button Tap.wav"), 0);
    }
}

TEST_F(Level7Test, TheWardrobeKeepsOnlyTheItemsOnShowAndTheNext) {
    const engine::TextureCache& cache = h.director().textures();
    for (const Category& c : kCategories) {
        SCOPED_TRACE(c.label);
        // Round the whole cycle and on: each item is given back as the next
        // one comes, the first one too when the cycle comes round; the item
        // the next touch shows is held ahead.
        for (int touches = 1; touches <= c.count + 1; ++touches) {
            h.tap(at(c.button));
            const int shown = touches % c.count + 1, next = shown % c.count + 1;
            int cached = 0;
            for (int n = 1; n <= c.count; ++n) cached += cache.contains(c.image(n));
            EXPECT_EQ(cached, 2) << touches << " touches";
            EXPECT_TRUE(cache.contains(c.image(shown))) << touches << " touches";
            EXPECT_TRUE(cache.contains(c.image(next))) << touches << " touches";
        }
        EXPECT_EQ(image(c.item), c.image(2));
    }
}

TEST_F(Level7Test, ItemKeepsItsPlaceAndSizeThroughTheCycle) {
    for (const Category& c : kCategories) {
        SCOPED_TRACE(c.label);
        engine::Node* item = node(c.item);
        const engine::Rect first = item->boundingBox();
        for (int i = 0; i < c.count; ++i) {
            h.tap(at(c.button));
            const engine::Rect now = item->boundingBox();
            EXPECT_EQ(now.origin, first.origin) << image(c.item);
            EXPECT_EQ(now.size, first.size) << image(c.item);
        }
    }
}

TEST_F(Level7Test, TouchBouncesTheButtonOnce) {
    for (const Category& c : kCategories) {
        SCOPED_TRACE(c.label);
        engine::Node* b = node(c.button);
        h.down(at(c.button));
        EXPECT_EQ(b->numberOfRunningActions(), 1u);
        h.up(at(c.button));
        h.advance(0.2 - 2 * engine::testing::Harness::kFrame);
        EXPECT_NEAR(b->scaleX(), 1.1f * level->designScaleX, 1e-3);
        EXPECT_NEAR(b->scaleY(), 1.1f * level->designScaleY, 1e-3);
        h.advance(0.25);
        expectAtDesignScale(b, c.label);
        EXPECT_EQ(b->numberOfRunningActions(), 0u);
    }
}

TEST_F(Level7Test, SoundOffStillBouncesChangesAndSparkles) {
    MUSIC = 0;
    level = start<LevelScreen7>();
    h.clearRecords();
    for (const Category& c : kCategories) {
        SCOPED_TRACE(c.label);
        h.tap(at(c.button));
        EXPECT_EQ(image(c.item), c.image(2));
        EXPECT_EQ(sparklesAt(c.sparkleAt), 1);
        EXPECT_EQ(node(c.button)->numberOfRunningActions(), 1u);
        EXPECT_GT(node(c.button)->scaleX(), level->designScaleX);
    }
    EXPECT_EQ(h.count("effect"), 0);
}

TEST_F(Level7Test, TouchesBesideTheButtonsChangeNothing) {
    const std::string before = wardrobeState();
    // Just outside each edge of every button (boxes are 120 x 120 design
    // units), and on the panel, the patient, the items and the background.
    std::vector<Vec2> misses = {{80, 73}, {383, 570}, {384, 537}, {561, 643}, {388, 716}, {20, 900}, {740, 160}};
    for (const Category& c : kCategories) {
        const Vec2 centre = at(c.button);
        for (Vec2 d : {Vec2{-62, 0}, Vec2{62, 0}, Vec2{0, -62}, Vec2{0, 62}, Vec2{62, 62}}) misses.push_back(centre + d);
    }
    for (Vec2 p : misses) {
        h.tap(p);
        EXPECT_EQ(wardrobeState(), before) << p.x << ", " << p.y;
    }
    // Just inside the edges the touch lands.
    for (const Category& c : kCategories) {
        const Vec2 centre = at(c.button);
        int presses = 0;
        for (Vec2 d : {Vec2{-58, 0}, Vec2{58, 0}, Vec2{0, -58}, Vec2{0, 58}}) {
            h.tap(centre + d);
            EXPECT_EQ(level->*c.index, 1 + ++presses) << c.label << " " << d.x << ", " << d.y;
        }
    }
}

TEST_F(Level7Test, DragsStepNothing) {
    const std::string before = wardrobeState();
    // From the patient down across all four buttons and back up.
    h.down({383, 570});
    h.slide({383, 570}, {100, 160});
    h.slide({100, 160}, {700, 160}, 60);
    h.slide({700, 160}, {383, 570});
    h.up({383, 570});
    EXPECT_EQ(wardrobeState(), before);

    // A drag that starts on a button steps it once, on the touch, and
    // crossing the other buttons steps none of them.
    h.drag(at("dressButtonSprite"), at("toyButtonSprite"), 40);
    EXPECT_EQ(level->dressIndex, 2);
    EXPECT_EQ(level->pantsIndex, 1);
    EXPECT_EQ(level->glassesIndex, 1);
    EXPECT_EQ(level->toyIndex, 1);
    EXPECT_EQ(bells(), 1);
}

TEST_F(Level7Test, RapidTouchesEndAtTheDesignScale) {
    for (const Category& c : kCategories) {
        SCOPED_TRACE(c.label);
        engine::Node* b = node(c.button);
        // A touch every two frames, and one at each odd moment of a bounce.
        for (int i = 0; i < 12; ++i) h.tap(at(c.button));
        EXPECT_GT(b->numberOfRunningActions(), 1u);  // earlier bounces were not stopped
        for (int i = 0; i < 6; ++i) {
            h.tap(at(c.button));
            h.step(i * 3);
        }
        h.advance(0.45);
        EXPECT_EQ(b->numberOfRunningActions(), 0u);
        expectAtDesignScale(b, c.label);
        EXPECT_EQ(level->*c.index, 18 % c.count + 1);
    }
}

// --- a long session ---

namespace {

size_t countNodes(const engine::Node& n) {
    size_t total = 1;
    for (const auto& child : n.children()) total += countNodes(*child);
    return total;
}

// Actions and timers on every node of the tree.
std::pair<size_t, size_t> countWork(const engine::Node& n) {
    std::pair<size_t, size_t> total{n.numberOfRunningActions(), n.numberOfTimers()};
    for (const auto& child : n.children()) {
        auto [a, t] = countWork(*child);
        total.first += a;
        total.second += t;
    }
    return total;
}

}  // namespace

TEST_F(Level7Test, TenThousandTouchesLeaveNothingBehind) {
    h.advance(1.0);  // the settings column has slid shut
    const size_t nodes = countNodes(*h.scene());
    const auto work = countWork(*h.scene());

    const Vec2 buttons[] = {at("dressButtonSprite"), at("pantsButtonSprite"), at("gogglesButtonSprite"),
                            at("toyButtonSprite")};
    size_t most = 0;
    for (int i = 0; i < 10000; ++i) {
        h.tap(buttons[(i * 7 + i / 4) % 4]);
        if (i % 50 == 49) {
            most = std::max(most, countNodes(*h.scene()));
            h.step(i % 7);  // pauses of a few frames now and then
        }
    }
    EXPECT_EQ(bells(), 10000);
    // A sparkle lives under two seconds; a touch comes every two frames.
    EXPECT_LE(most, nodes + 120);

    h.advance(3.0);
    EXPECT_EQ(countNodes(*h.scene()), nodes);
    EXPECT_TRUE(sparkles().empty());
    EXPECT_EQ(countWork(*h.scene()), work);
    for (const Category& c : kCategories) {
        EXPECT_GE(level->*c.index, 1) << c.label;
        EXPECT_LE(level->*c.index, c.count) << c.label;
        EXPECT_EQ(image(c.item), c.image(level->*c.index)) << c.label;
        expectAtDesignScale(node(c.button), c.label);
    }
}

// --- another screen shape ---

// A 4:3 landscape frame shows 1366 x 1024: the design scale is wider than tall.
class Level7WideTest : public GameTest {
protected:
    Level7WideTest() : GameTest({1024, 768}) {}
};

TEST_F(Level7WideTest, ButtonsHitAndBounceInTheWiderScale) {
    auto* level = start<LevelScreen7>();
    ASSERT_NE(level, nullptr);
    EXPECT_NEAR(level->designScaleX, 1366.0f / 768.0f, 1e-4);
    EXPECT_FLOAT_EQ(level->designScaleY, 1.0f);
    for (const Category& c : kCategories) {
        SCOPED_TRACE(c.label);
        const Vec2 centre = at(c.button);
        h.tap(centre + Vec2{62, 0});
        EXPECT_EQ(level->*c.index, 1);
        h.tap(centre + Vec2{58, 0});
        EXPECT_EQ(level->*c.index, 2);
        EXPECT_EQ(h.find(c.item)->imageName(), c.image(2));
        h.advance(0.45);
        EXPECT_FLOAT_EQ(h.find(c.button)->scaleX(), level->designScaleX);
        EXPECT_FLOAT_EQ(h.find(c.button)->scaleY(), level->designScaleY);
    }
}
