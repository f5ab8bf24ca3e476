// Back, the phone's back button or gesture: in a level it is the HUD's home
// button, on the level select its home sprite, on the title the system's own
// Back (the app goes to the background); during a fade nothing.
#include <string>
#include <vector>

#include "HelloWorld.h"
#include "LevelFrame.h"
#include "LevelScreen.h"
#include "Levels.h"
#include "game_fixture.h"

class BackTest : public GameTest {
protected:
    BackTest() {
        h.director().setSystemBack([this] { ++systemBacks; });
    }
    std::vector<std::string> backs() {
        std::vector<std::string> to;
        for (const auto& e : h.events("back")) to.push_back(e.text("to"));
        return to;
    }
    int systemBacks = 0;
};

TEST_F(BackTest, OnTheTitleTheSystemTakesIt) {
    start<HelloWorld>();
    h.clearRecords();
    h.back();
    EXPECT_EQ(systemBacks, 1);
    EXPECT_EQ(backs(), std::vector<std::string>{"system"});
    EXPECT_EQ(h.count("replace"), 0);
    EXPECT_EQ(sceneName(), "HelloWorld");
}

TEST_F(BackTest, EveryOtherScreenGoesHomeWithAClick) {
    struct Case {
        std::string screen;
        std::unique_ptr<engine::Scene> (*make)();
    };
    std::vector<Case> cases{{"level select", &LevelScreen::createScene}};
    for (const LevelInfo& level : kLevels) cases.push_back({level.className, level.createScene});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        ASSERT_TRUE(c.make);
        h.run(c.make());
        finishFade();
        h.clearRecords();
        h.back();
        EXPECT_EQ(backs(), std::vector<std::string>{"scene"});
        EXPECT_EQ(h.count("replace", "name", "HelloWorld"), 1);
        EXPECT_EQ(h.events("replace").at(0).number("fade"), 0.5);
        EXPECT_EQ(h.count("effect", "file", "Button Tap.wav"), 1);
        finishFade();
        EXPECT_EQ(sceneName(), "HelloWorld");
    }
    EXPECT_EQ(systemBacks, 0);
}

TEST_F(BackTest, PressesDuringAFadeAreDropped) {
    start<LevelScreen>();
    h.clearRecords();
    h.director().queueBack();
    h.director().queueBack();  // the same frame: the first has started the fade
    h.step();
    h.back();                  // the next frame, still fading
    EXPECT_EQ(backs(), (std::vector<std::string>{"scene", "none", "none"}));
    EXPECT_EQ(h.count("replace"), 1);
    finishFade();
    // On the title now: Back is the system's again, and the app is not left twice.
    h.back();
    EXPECT_EQ(systemBacks, 1);
    EXPECT_EQ(sceneName(), "HelloWorld");
}

TEST_F(BackTest, InALevelItWaitsForTheHudLikeTheHomeButton) {
    h.run(createLevelScene(3));
    finishFade();
    auto* level = layerOf<LevelFrame>();
    ASSERT_NE(level, nullptr);
    level->LevelCompleted(0);  // the popup switches the HUD off
    h.clearRecords();
    h.back();
    EXPECT_EQ(backs(), std::vector<std::string>{"scene"});
    EXPECT_EQ(h.count("replace"), 0);
    EXPECT_EQ(systemBacks, 0) << "Back never leaves the app from inside a level";
    level->setHudEnabled(true);
    h.back();
    EXPECT_EQ(h.count("replace", "name", "HelloWorld"), 1);
}

TEST_F(BackTest, WhileInTheBackgroundBackIsNotKept) {
    start<LevelScreen>();
    h.background();
    h.director().queueBack();
    h.foreground();
    h.clearRecords();
    h.step();
    EXPECT_TRUE(h.events("back").empty());
    EXPECT_EQ(sceneName(), "LevelScreen");
}
