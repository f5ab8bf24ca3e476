// The level select: the cards, the buttons and the host call.
#include "LevelScreen.h"
#include "Levels.h"
#include "game_fixture.h"

// Cards are followed by their design x: 397 is the card on show, -397 is parked off the left edge
// and 1500 off the right.
class LevelSelectTest : public GameTest {
protected:
    LevelScreen* open() {
        auto* s = start<LevelScreen>();
        // Building the screen leaves records of its own, such as the host call, so they are
        // cleared and tests count just their own presses.
        h.clearRecords();
        return s;
    }
    float cardX(LevelScreen*, int k) { return designPos(h.find("levelCard" + std::to_string(k))).x; }
    void press(const char* name) {
        h.tap(at(name));
        h.advance(0.5);  // let the press pulse end
    }
};

TEST_F(LevelSelectTest, StartsOnCardOneWithPreviousDimmed) {
    auto* s = open();
    EXPECT_EQ(s->cardIndex, 1);
    EXPECT_EQ(s->prevCardButton->opacity(), 100);
    EXPECT_EQ(s->nextCardButton->opacity(), 255);
    EXPECT_FLOAT_EQ(cardX(s, 1), 397);
    // Cards not shown yet also wait on the left; a card gets to 1500 when the player steps back
    // from it.
    for (int k = 2; k <= int(kLevels.size()); ++k) EXPECT_FLOAT_EQ(cardX(s, k), -397) << k;
}

TEST_F(LevelSelectTest, CardSequences) {
    struct Case {
        const char* name;
        std::vector<const char*> presses;
        int index;
        std::vector<std::string> lines;
        int clicks;
        std::vector<std::pair<int, float>> cards;
        int prevOpacity, nextOpacity;
    };
    // The log line carries the number asked for, even when it is refused: previous at card 1 logs
    // 0, keeps index 1 and makes no click. In the second case card 1 leaves to -397, and card 3,
    // shown and then stepped back from, ends at 1500.
    const Case cases[] = {
        {"previous at card 1", {"prevCardButton"}, 1, {"Next : 0"}, 0, {{1, 397}, {2, -397}}, 100, 255},
        {"next, next, previous", {"nextCardButton", "nextCardButton", "prevCardButton"}, 2,
         {"Next : 2", "Next : 3", "Next : 2"}, 3, {{1, -397}, {2, 397}, {3, 1500}}, 255, 255},
        {"back to card 1", {"nextCardButton", "prevCardButton"}, 1, {"Next : 2", "Next : 1"}, 2,
         {{1, 397}, {2, 1500}}, 100, 255},
    };
    // Next up to the last card (six nexts show card 7), and one more.
    const int last = int(kLevels.size());
    Case toTheEnd{"nexts to the last card", {}, last, {}, last - 1, {{last - 1, -397}, {last, 397}}, 255, 100};
    for (int k = 2; k <= last; ++k) {
        toTheEnd.presses.push_back("nextCardButton");
        toTheEnd.lines.push_back("Next : " + std::to_string(k));
    }
    // The copy keeps the index and click count of the last card: with 7 cards the seventh press
    // logs 8, but no card moves and nothing sounds.
    Case onePast = toTheEnd;
    onePast.name = "one next past the last card";
    onePast.presses.push_back("nextCardButton");
    onePast.lines.push_back("Next : " + std::to_string(last + 1));
    onePast.cards = {{last, 397}};
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all.push_back(toTheEnd);
    all.push_back(onePast);
    for (const auto& c : all) {
        auto* s = open();
        for (const char* p : c.presses) press(p);
        EXPECT_EQ(s->cardIndex, c.index) << c.name;
        std::vector<std::string> lines;
        for (const auto& l : h.logLines()) {
            if (l.rfind("Next : ", 0) == 0) lines.push_back(l);
        }
        EXPECT_EQ(lines, c.lines) << c.name;
        EXPECT_EQ(h.count("effect", "file", "Button Tap.wav"), c.clicks) << c.name;
        for (const auto& [k, x] : c.cards) EXPECT_FLOAT_EQ(cardX(s, k), x) << c.name << " card " << k;
        EXPECT_EQ(s->prevCardButton->opacity(), c.prevOpacity) << c.name;
        EXPECT_EQ(s->nextCardButton->opacity(), c.nextOpacity) << c.name;
        EXPECT_EQ(h.count("replace"), 0) << c.name << ": stepping cards opens nothing";
    }
}

TEST_F(LevelSelectTest, FurtherNextBringsCardThreeBackFromTheRight) {
    auto* s = open();
    // Card 3 goes from -397 to 397 and then to 1500 before the last press, which must bring it
    // back and send card 2 left.
    for (const char* p : {"nextCardButton", "nextCardButton", "prevCardButton", "nextCardButton"}) press(p);
    EXPECT_EQ(s->cardIndex, 3);
    EXPECT_FLOAT_EQ(cardX(s, 3), 397);
    EXPECT_FLOAT_EQ(cardX(s, 2), -397);
}

TEST_F(LevelSelectTest, TheCardOnShowOpensItsLevel) {
    for (const LevelInfo& level : kLevels) {
        const int k = level.number;
        auto* s = open();
        // Card 1 is already on show, so card k takes k - 1 presses.
        for (int i = 1; i < k; ++i) press("nextCardButton");
        h.clearRecords();
        h.tap(at("levelCard" + std::to_string(k)));
        EXPECT_EQ(h.count("effect", "file", "Button Tap.wav"), 1) << k;
        const auto replaces = h.events("replace");
        ASSERT_EQ(replaces.size(), 1u) << k;
        EXPECT_EQ(replaces[0].text("name"), level.className);
        EXPECT_DOUBLE_EQ(replaces[0].number("fade"), 0.5);
        (void)s;
        finishFade();
    }
}

TEST_F(LevelSelectTest, PressPulsesGrowHomeAndShrinkTheRest) {
    auto* s = open();
    struct Case { engine::Sprite* sprite; float factor; };
    // Home comes last because its press also leaves the screen. Next comes before previous, so
    // that previous is pressed at card 2, where it is not dimmed.
    const Case cases[] = {{s->nextCardButton, 0.9f}, {s->prevCardButton, 0.9f}, {s->homeSprite, 1.1f}};
    for (const auto& c : cases) {
        h.down(h.toDesign(c.sprite->boundingBox().centre()));
        h.advance(0.2);
        EXPECT_NEAR(c.sprite->scaleY(), c.factor, 0.01) << c.sprite->name();
        h.advance(0.25);
        EXPECT_NEAR(c.sprite->scaleY(), 1.0, 1e-4) << c.sprite->name();
        // The finger lifts far from the sprite, yet the scene change checked below still happens:
        // home acts on the press, not on the place of release.
        h.up({0, 0});
    }
    EXPECT_EQ(h.events("replace").back().text("name"), "HelloWorld");
    EXPECT_DOUBLE_EQ(h.events("replace").back().number("fade"), 0.5);
}

TEST_F(LevelSelectTest, EveryBuildSendsTheBannerIdentifier) {
    // open() would not do here, as it clears the host call made while the screen builds.
    h.clearRecords();
    start<LevelScreen>();
    start<LevelScreen>();
    const auto host = h.events("host");
    ASSERT_EQ(host.size(), 2u);
    for (const auto& e : host) EXPECT_EQ(e.text("text"), "test-banner-ad-unit");
    EXPECT_FALSE(host[0].flag("delivered")) << "no JVM here: the call is dropped and the screen goes on";
}
