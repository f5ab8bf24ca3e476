// The title screen: its layout, the play picture and the music.
#include "HelloWorld.h"
#include "LevelScreen.h"
#include "engine/particles.h"
#include "game_fixture.h"

class TitleTest : public GameTest {};

TEST_F(TitleTest, LayoutStretchesToTheVisibleWidth) {
    struct Case { const char* name; engine::Size frame; float sx; engine::Vec2 particle; };
    // The expected numbers follow from a design height of 1024: 1080 x 1920 shows 1080 * 1024 /
    // 1920 = 576 across, which is 0.75 of 768, with its middle at 288. 1536 x 2048 shows the full
    // 768, middle 384.
    const Case cases[] = {
        {"9:16 phone", {1080, 1920}, 0.75f, {288, 512}},
        {"3:4 tablet", {1536, 2048}, 1.0f, {384, 512}},
    };
    for (const auto& c : cases) {
        // The frame size is given when a harness is built, so each case has its own and leaves the
        // fixture's h alone.
        engine::testing::Harness local(c.frame);
        local.run(HelloWorld::createScene());
        auto* title = dynamic_cast<HelloWorld*>(local.scene()->children().front().get());
        ASSERT_NE(title, nullptr) << c.name;
        EXPECT_FLOAT_EQ(title->designScaleX, c.sx) << c.name;
        for (engine::Sprite* s : {title->backgroundSprite, title->characterSprite, title->character2Sprite,
                                  title->titleSprite, title->playSprite}) {
            EXPECT_FLOAT_EQ(s->scaleX(), c.sx) << c.name << " " << s->name();
            EXPECT_FLOAT_EQ(s->scaleY(), 1.0f) << c.name << " " << s->name();
        }
        engine::ParticleSystem* drift = nullptr;
        for (const auto& child : title->children()) {
            if (auto* p = dynamic_cast<engine::ParticleSystem*>(child.get())) drift = p;
        }
        ASSERT_NE(drift, nullptr) << c.name;
        EXPECT_EQ(drift->position(), c.particle) << c.name;
        EXPECT_EQ(drift->localZOrder(), 8) << c.name;
        EXPECT_FLOAT_EQ(drift->scaleX(), 1.0f) << c.name << ": the effect keeps its own scale";
        EXPECT_EQ(title->playSprite->localZOrder(), 10);
        EXPECT_EQ(title->titleSprite->localZOrder(), 5);
    }
}

TEST_F(TitleTest, PlaySquashesClicksAndFadesToLevelSelectInOneSecond) {
    auto* title = start<HelloWorld>();
    h.step(10);
    // Drops what building the screen recorded, so the counts below come from the touch alone.
    h.clearRecords();
    const size_t before = title->playSprite->numberOfRunningActions();
    // Everything up to the release is checked with the finger still down: the click, the squash
    // and the change of scene must come from the press, not the lift.
    h.down(at("playSprite"));
    EXPECT_EQ(h.count("effect", "file", "Button Tap.wav"), 1);
    EXPECT_EQ(title->playSprite->numberOfRunningActions(), before + 1) << "the squash runs beside the pulse";
    const auto replaces = h.events("replace");
    ASSERT_EQ(replaces.size(), 1u);
    EXPECT_EQ(replaces[0].text("name"), "LevelScreen");
    EXPECT_DOUBLE_EQ(replaces[0].number("fade"), 1.0);
    h.up(at("playSprite"));
    finishFade();
    EXPECT_EQ(sceneName(), "LevelScreen");
}

TEST_F(TitleTest, TouchBesidePlayOnlyLogsTheEnd) {
    start<HelloWorld>();
    h.clearRecords();
    h.tap({700, 950});
    EXPECT_EQ(h.count("replace"), 0);
    EXPECT_EQ(h.count("effect"), 0);
    // Must be an ASSERT, since the next line reads the first entry.
    ASSERT_EQ(h.logLines().size(), 1u);
    // rfind with position 0 can match only at the start, so this asks whether the line begins with
    // "x==>".
    EXPECT_EQ(h.logLines()[0].rfind("x==>", 0), 0u);
    h.down({700, 950});
    h.cancel();
    EXPECT_TRUE(h.logged("touch cancelled"));
}

TEST_F(TitleTest, SoundStateDecidesTheMusic) {
    struct Case { int music; std::vector<std::string> calls; };
    // The lists are compared in order as well as content, so resuming has to come before the music
    // starts.
    const Case cases[] = {
        {1, {"resume-effects", "resume-music", "music"}},
        {0, {"pause-effects", "pause-music"}},
    };
    for (const auto& c : cases) {
        h.clearRecords();
        // Set before the scene is created, so the title already finds this state when it starts.
        MUSIC = c.music;
        h.run(HelloWorld::createScene());
        std::vector<std::string> calls;
        for (const auto& e : h.events()) {
            // Looks for "effects" in the plural, which leaves out the plain "effect" events of
            // single sounds.
            if (e.ev.find("music") != std::string::npos || e.ev.find("effects") != std::string::npos) calls.push_back(e.ev);
        }
        EXPECT_EQ(calls, c.calls) << "MUSIC " << c.music;
        if (c.music == 1) {
            EXPECT_EQ(h.events("music").back().text("file"), "news_intro.mp3");
        }
        h.down(at("playSprite"));
        // MUSIC doubles as the expected count: one click when it is 1, none when it is 0.
        EXPECT_EQ(h.count("effect", "file", "Button Tap.wav"), c.music) << "click only with sound on";
        h.up(at("playSprite"));
        // Lets the change of scene end before the next case runs a new title.
        finishFade();
    }
}
