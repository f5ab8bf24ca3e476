// The frame every level shares: the settings column, the sound switch, the
// scene changes and the completion popup.
#include "LevelFrame.h"
#include "LevelScreen1.h"
#include "LevelScreen2.h"
#include "LevelScreen3.h"
#include "LevelScreen7.h"
#include "Levels.h"
#include "LoopingEffect.h"
#include "game_fixture.h"

namespace {

// A level whose own touches are counted, to see what reaches it.
class CountingLevel : public LevelFrame {
public:
    // The frame takes this for level 3, so the popup's close button, which starts the level again,
    // leads to the real LevelScreen3 and not back to this class.
    CountingLevel() : LevelFrame({3, 10}) {}
    // The scene takes over the layer, so tests reach the level afterwards through the running
    // scene. The class name is set by hand to give the scene a name of its own beside the real
    // levels.
    static std::unique_ptr<engine::Scene> createScene() {
        auto layer = engine::Layer::create<CountingLevel>();
        auto scene = engine::Scene::create();
        scene->setClassName("CountingLevel");
        scene->addChild(std::move(layer));
        return scene;
    }
    // Goes up by one for a touch that no menu kept, so 0 after a tap means that the HUD or the
    // popup took it.
    int began = 0;
    // A timed step with every kind of sound a level starts.
    void Chime(float) {
        // Heard, one call makes three effect records: the click, the bell and the loop's start.
        // ALevelBeingLeftStartsNoSound relies on that count.
        clickedSound();
        playSound("Bell.mp3");
        loop.start();
    }
    // Declared ahead of the two loops because members are initialised in order of declaration, and
    // each loop is handed its pair here. A loop writes its state back: heldPlaying reads 1 once
    // held has been started.
    int32_t loopPlaying = 0, heldPlaying = 0;
    uint32_t loopId = 0, heldId = 0;
    LoopingEffect loop{*this, "Mask.mp3", loopPlaying, loopId};
    LoopingEffect held{*this, "babycry.mp3", heldPlaying, heldId};  // started before the level leaves

protected:
    // Left empty so that the shared frame is all there is to touch, and a count in began depends
    // on the HUD and the popup alone.
    void buildContent() override {}
    void touchBegan() override { ++began; }
};

}  // namespace

// Runs in the default portrait frame, where design x is scaled by 0.75 and design y by 1. The
// expected positions below depend on that shape.
class LevelFrameTest : public GameTest {
protected:
    // The HUD offsets from the visible centre, in design units.
    engine::Vec2 offset(engine::Node* button) {
        // Dividing by 0.75 undoes the horizontal design scale; y needs no change. Offsets count
        // from the centre at design y 512, so the gear's 812 is offset 300 and the home button's
        // open place, 702, is 190.
        return {button->position().x / 0.75f, button->position().y};
    }
    // Toggles the column, so whether it opens or closes depends on the presses before. Callers
    // wait 0.6 s afterwards, because the slide takes half a second and the buttons have to settle
    // before they are tapped or measured.
    void pressGear() { h.tap(at("settingsButton")); }
};

TEST_F(LevelFrameTest, HudBuildsClosedWithTagsAndZOrderPerLevel) {
    struct Case { const char* name; std::unique_ptr<engine::Scene> (*make)(); int z; bool next; };
    // The last level is taken from the end of the table and not by number, so a longer table moves
    // this case along. A new last level must then also have its menu at z 10.
    const Case cases[] = {
        {"level 1", &LevelScreen1::createScene, 10, true},
        {"level 2", &LevelScreen2::createScene, 90, true},
        {"the last level", kLevels.end()[-1].createScene, 10, false},
    };
    for (const auto& c : cases) {
        h.run(c.make());  // the running scene is the new one even while the old fades
        auto* level = layerOf<LevelFrame>();
        ASSERT_NE(level, nullptr) << c.name;
        EXPECT_EQ(level->hudMenu->localZOrder(), c.z) << c.name;
        EXPECT_EQ(level->nextButton != nullptr, c.next) << c.name;
        EXPECT_FALSE(level->settingsOpen);
        EXPECT_EQ(level->settingsButton->tag(), 1001);
        EXPECT_EQ(level->homeButton->tag(), 1002);
        EXPECT_EQ(level->musicButton->tag(), 1003);
        EXPECT_EQ(level->restartButton->tag(), 1004);
        if (c.next) {
            EXPECT_EQ(level->nextButton->tag(), 1005);
        }
        // The gear sits at design (694, 812); the column starts open and
        // slides up under it in half a second, disabled.
        EXPECT_EQ(at("settingsButton"), engine::Vec2(694, 812)) << c.name;
        // Read before time is advanced, while the column is still in its open place: 812 - 110 =
        // 702.
        EXPECT_NEAR(at("homeButton").y, 702, 1e-3) << c.name;
        EXPECT_FALSE(level->homeButton->isEnabled());
        EXPECT_TRUE(level->settingsButton->isEnabled());
        h.advance(0.5);
        // The last level has no next button, so the null entry is skipped.
        for (auto* b : {level->homeButton, level->musicButton, level->restartButton, level->nextButton}) {
            if (!b) continue;
            EXPECT_NEAR(at(b->name()).y, 812, 1e-3) << c.name << " " << b->name();
            EXPECT_FALSE(b->isEnabled()) << c.name << " " << b->name();
        }
    }
}

TEST_F(LevelFrameTest, GearOpensAndClosesTheColumn) {
    auto* level = start<LevelScreen1>();
    h.advance(0.6);
    pressGear();
    EXPECT_TRUE(level->settingsOpen);
    EXPECT_TRUE(h.logged("tag=-1"));
    h.advance(0.6);
    // The places lie 110 units apart below the gear: 812 - 110 = 702, then 592, 482 and 372. The
    // array of buttons that follows must keep the same order from top to bottom.
    const float openY[] = {702, 592, 482, 372};
    engine::MenuItemImage* column[] = {level->homeButton, level->musicButton, level->restartButton, level->nextButton};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(at(column[i]->name()).y, openY[i], 1e-3) << column[i]->name();
        EXPECT_TRUE(column[i]->isEnabled());
    }
    pressGear();
    h.advance(0.6);
    EXPECT_FALSE(level->settingsOpen);
    for (auto* b : column) {
        EXPECT_NEAR(at(b->name()).y, 812, 1e-3);
        EXPECT_FALSE(b->isEnabled());
    }
}

TEST_F(LevelFrameTest, QuickOpenCloseStacksTheMoves) {
    auto* level = start<LevelScreen1>();
    h.advance(0.6);
    // down + up takes two frames: the close comes 0.1 s after the open.
    h.down(at("settingsButton"));
    h.up(at("settingsButton"));
    h.advance(0.1 - 2 * engine::testing::Harness::kFrame);
    h.down(at("settingsButton"));
    h.up(at("settingsButton"));
    // The close began 0.1 s after the open and also takes half a second, so 0.7 s sees both moves
    // out.
    h.advance(0.7);
    EXPECT_FALSE(level->homeButton->isEnabled());
    // In 0.1 s of its 0.5 s the open covers 22 of its 110 units, from 300 to 278. The close then
    // sets out for 300, a move of +22, while the open still has 88 to go down: 278 + 22 - 88 =
    // 212. The tolerance allows for whole frames.
    EXPECT_NEAR(offset(level->homeButton).y, 212, 2.5) << "88 units under the gear";
    pressGear();
    h.advance(0.6);
    // The open aims at a fixed place and not a fixed distance: from 212 it moves only 22 units.
    // The offset left by a quick double press therefore doesn't build up.
    EXPECT_NEAR(offset(level->homeButton).y, 190, 1e-3) << "a full open reaches the open place again";
    pressGear();
    h.advance(0.6);
    EXPECT_NEAR(offset(level->homeButton).y, 300, 1e-3);
}

TEST_F(LevelFrameTest, MusicButtonSwitchesSoundAndTheNextLevelRemembers) {
    auto* level = start<LevelScreen1>();
    h.advance(0.6);
    pressGear();
    h.advance(0.6);
    // Drops the gear's own click, so the single click counted below belongs to the music button.
    h.clearRecords();
    h.tap(at("musicButton"));
    EXPECT_EQ(MUSIC, 0);
    EXPECT_EQ(h.count("effect", "file", "Button Tap.wav"), 1) << "the click still sounds as sound goes off";
    EXPECT_EQ(level->musicButton->normalImage(), "Button_music_off.png");
    EXPECT_TRUE(h.audio().musicPaused);
    EXPECT_DOUBLE_EQ(h.events("effects-volume").back().number("value"), 0.0);

    h.clearRecords();
    h.tap(at("musicButton"));
    EXPECT_EQ(MUSIC, 1);
    // The click follows the setting from before the switch: heard when going off, silent when
    // coming on. Switching first and clicking afterwards would turn both counts round.
    EXPECT_EQ(h.count("effect", "file", "Button Tap.wav"), 0) << "no click while sound was off";
    EXPECT_EQ(level->musicButton->normalImage(), "Button_music_on.png");
    EXPECT_FALSE(h.audio().musicPaused);
    // The record holds the volume the game asked for, 5.0, while the audio object reports what is
    // left after clamping, 1.0.
    EXPECT_DOUBLE_EQ(h.events("effects-volume").back().number("value"), 5.0);
    EXPECT_FLOAT_EQ(h.director().audio().effectsVolume(), 1.0f) << "the backend gets the clamped volume";

    // Sound goes off once more before leaving, because a next level that started with sound on
    // could not show that the setting was carried over.
    h.tap(at("musicButton"));
    ASSERT_EQ(MUSIC, 0);
    h.tap(at("nextButton"));
    finishFade();
    auto* next = layerOf<LevelScreen2>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->musicButton->normalImage(), "Button_music_off.png");
    EXPECT_TRUE(h.audio().musicPaused);
}

TEST_F(LevelFrameTest, EveryRowOfTheLevelTableBuildsItsLevel) {
    ASSERT_GT(kLevels.size(), 0u);
    for (const LevelInfo& row : kLevels) {
        SCOPED_TRACE(row.className);
        // Compares addresses: findLevel has to return the row inside kLevels itself, not an equal
        // copy.
        EXPECT_EQ(&row, findLevel(row.number)) << "rows are numbered 1, 2, ... in order";
        h.run(row.createScene());
        if (h.director().isTransitioning()) h.step();
        EXPECT_EQ(sceneName(), row.className);
        auto* level = layerOf<LevelFrame>();
        ASSERT_NE(level, nullptr);
        // The number comes from the level and is checked against its row, since home, restart and
        // next find their way by it.
        EXPECT_EQ(level->levelNumber(), row.number);
        // A level has a next button exactly when another row follows it.
        EXPECT_EQ(level->nextButton != nullptr, &row != kLevels.end() - 1);
    }
    // One step beyond either end of the table, 0 and size + 1, gives null and not a neighbouring
    // level.
    EXPECT_EQ(findLevel(0), nullptr);
    EXPECT_EQ(createLevelScene(int(kLevels.size()) + 1), nullptr);
}

TEST_F(LevelFrameTest, HomeRestartAndNextBuildTheRightScenes) {
    struct Case { const char* button; const char* scene; };
    const Case cases[] = {
        {"homeButton", "HelloWorld"}, {"restartButton", "LevelScreen3"}, {"nextButton", "LevelScreen4"}};
    for (const auto& c : cases) {
        // Each button replaces the scene, so every case needs a new level with its column opened
        // again.
        start<LevelScreen3>();
        h.advance(0.6);
        pressGear();
        h.advance(0.6);
        h.clearRecords();
        h.tap(at(c.button));
        EXPECT_EQ(h.count("effect", "file", "Button Tap.wav"), 1) << c.button;
        // The replace is recorded at the tap, before the fade has run; the scene's name is checked
        // only once the fade is over.
        const auto replaces = h.events("replace");
        ASSERT_EQ(replaces.size(), 1u) << c.button;
        EXPECT_EQ(replaces[0].text("name"), c.scene);
        EXPECT_DOUBLE_EQ(replaces[0].number("fade"), 0.5);
        finishFade();
        EXPECT_EQ(sceneName(), c.scene);
    }
}

TEST_F(LevelFrameTest, EnabledButtonsKeepTheirTouchesDisabledOnesPassThem) {
    auto* level = start<CountingLevel>();
    h.advance(0.6);
    h.tap(at("settingsButton"));
    EXPECT_EQ(level->began, 0) << "the gear is enabled: the menu keeps the touch";
    h.advance(0.6);
    // Tapped twice so that MUSIC ends as it began.
    h.tap(at("musicButton"));
    h.tap(at("musicButton"));
    EXPECT_EQ(level->began, 0) << "an open column button keeps its touch too";
    pressGear();
    h.advance(0.6);
    // Closed, the column lies disabled under the gear; with the gear
    // disabled too, nothing there takes the touch.
    level->settingsButton->setEnabled(false);
    h.tap(at("settingsButton"));
    EXPECT_EQ(level->began, 1) << "a touch on disabled buttons goes on to the level";
    // Far from the HUD, so this touch reaches the level without any button being disabled.
    h.tap({100, 500});
    EXPECT_EQ(level->began, 2);
}

TEST_F(LevelFrameTest, TheLastLevelsColumnHasThreeButtons) {
    h.run(kLevels.end()[-1].createScene());
    auto* level = layerOf<LevelFrame>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->nextButton, nullptr);
    EXPECT_EQ(h.find("nextButton"), nullptr);
    h.advance(0.6);
    pressGear();
    h.advance(0.6);
    // Restart keeps the third place, 482; without a next button the fourth, 372, stays empty.
    EXPECT_NEAR(at("restartButton").y, 482, 1e-3);
}

TEST_F(LevelFrameTest, CompletionPopupSendsTheHostCommandAndFreezesTheLevel) {
    for (int music : {1, 0}) {
        MUSIC = music;
        auto* level = start<CountingLevel>();
        h.advance(0.6);
        pressGear();
        h.advance(0.6);
        h.clearRecords();
        // LevelCompleted has the signature of a timer step, so it can be scheduled like one here,
        // or called directly with 0 as in PopupOkOpensTheNextLevel.
        level->scheduleOnce(&LevelFrame::LevelCompleted, 0.5f);
        h.advance(0.5);
        ASSERT_NE(level->completionMenu, nullptr) << "MUSIC " << music;
        // The expected count is the setting itself: one finish sound with MUSIC 1, none with 0.
        // The host command goes out either way.
        EXPECT_EQ(h.count("effect", "file", "Level_Finish.mp3"), music);
        ASSERT_EQ(h.count("host", "text", "LoadingChartboost"), 1);
        EXPECT_EQ(level->completionBackground->localZOrder(), 550);
        EXPECT_EQ(level->completionMessage->localZOrder(), 551);
        EXPECT_EQ(level->completionMenu->localZOrder(), 552);
        // Positions are in scaled units: the design centre x of 384 times 0.75 is 288. In the same
        // way the close button's 87.75 is design x 117.
        EXPECT_EQ(level->completionBackground->position(), engine::Vec2(288, 512));
        EXPECT_FLOAT_EQ(level->completionCloseButton->position().x, 87.75f);
        EXPECT_FLOAT_EQ(level->completionCloseButton->position().y, 743);
        EXPECT_EQ(level->completionOkButton->position(), engine::Vec2(288, 329));
        EXPECT_FLOAT_EQ(level->completionOkButton->scaleX(), 1.0f);

        // Nothing else reacts, even with the column open.
        h.clearRecords();
        // The column was opened before the popup came, so these buttons would act if the popup
        // didn't hold them back. A press that got through would show as a replace, a changed MUSIC
        // or a count in began.
        for (const char* b : {"settingsButton", "homeButton", "musicButton", "restartButton"}) h.tap(at(b));
        h.tap({100, 500});
        EXPECT_EQ(level->began, 0);
        EXPECT_EQ(h.count("replace"), 0);
        EXPECT_EQ(MUSIC, music);

        h.tap(at("completionCloseButton"));
        EXPECT_EQ(h.events("replace").back().text("name"), "LevelScreen3");
        finishFade();
    }
}

// The popup due while the level fades out after home, restart or next:
// the level being left plays no finish, tells the host nothing and shows
// no popup.
TEST_F(LevelFrameTest, ALevelLeftBeforeItsPopupNeverCompletes) {
    for (const char* button : {"homeButton", "restartButton", "nextButton"}) {
        SCOPED_TRACE(button);
        auto* level = start<CountingLevel>();
        h.advance(0.6);
        pressGear();
        h.advance(0.6);
        // Due 0.2 s from here, and the fade lasts 0.5 s. The tap and the 0.3 s after it pass the
        // due time but end inside the fade.
        level->scheduleOnce(&LevelFrame::LevelCompleted, 0.2f);
        h.clearRecords();
        h.tap(at(button));
        ASSERT_EQ(h.count("replace"), 1);
        h.advance(0.3);
        ASSERT_TRUE(h.director().isTransitioning()) << "the level is still fading out";
        // The level is read while the fade still keeps it alive. After finishFade only the
        // harness's records are used.
        EXPECT_EQ(level->completionMenu, nullptr);
        finishFade();
        EXPECT_EQ(h.count("effect", "file", "Level_Finish.mp3"), 0);
        EXPECT_EQ(h.count("host"), 0);
    }
}

// A level that has asked to be replaced starts no sound: its steps due in
// the fade run, unheard, and a loop it plays stops with it, as always.
TEST_F(LevelFrameTest, ALevelBeingLeftStartsNoSound) {
    for (const char* button : {"homeButton", "restartButton", "nextButton"}) {
        SCOPED_TRACE(button);
        auto* level = start<CountingLevel>();
        h.clearRecords();
        level->Chime(0);
        // Shows that the step can be heard at all, without which the silence during the fade would
        // prove nothing.
        ASSERT_EQ(h.count("effect"), 3) << "heard while the level runs";
        // Stopped so that the step in the fade has to start this loop afresh, while held is
        // already playing when the level is left. The two loops cover a new start and a running
        // sound.
        level->loop.stop();
        level->held.start();
        h.advance(0.6);
        pressGear();
        h.advance(0.6);
        level->scheduleOnce(&CountingLevel::Chime, 0.1f);
        h.clearRecords();
        h.tap(at(button));
        ASSERT_EQ(h.count("replace"), 1);
        EXPECT_EQ(h.count("effect", "file", "Button Tap.wav"), 1) << "the button's own click";
        h.advance(0.3);
        ASSERT_TRUE(h.director().isTransitioning()) << "the level is still fading out";
        // A one-shot step is no longer scheduled once it has fired. This tells a step that ran
        // silently from one that never ran.
        EXPECT_FALSE(level->isScheduled(&CountingLevel::Chime)) << "the step ran";
        EXPECT_EQ(h.count("effect"), 1) << "and was not heard";
        EXPECT_EQ(level->heldPlaying, 1) << "the loop from before plays on";
        finishFade();
        EXPECT_TRUE(h.audio().loops.empty()) << "and stops with its level";
    }
}

// A finger on the music button while the app goes away: back again, the
// button shows the sound as it is, and the finger's release switches nothing.
TEST_F(LevelFrameTest, AButtonHeldWhenTheAppGoesAwayShowsItsNormalImageAgain) {
    // With sound off the normal image is the off one and the pressed image the on one, so the
    // texture tells whether the button is still pressed.
    MUSIC = 0;
    auto* level = start<LevelScreen1>();
    h.advance(0.6);
    pressGear();
    h.advance(0.6);
    h.down(at("musicButton"));
    ASSERT_EQ(level->musicButton->texture()->name(), "Button_music_on.png") << "pressed";
    h.background();
    h.foreground();
    EXPECT_EQ(level->musicButton->texture()->name(), "Button_music_off.png");
    // Had the press outlived the trip to the background, this release would switch MUSIC to 1.
    h.up(at("musicButton"));
    EXPECT_EQ(MUSIC, 0);
}

TEST_F(LevelFrameTest, PopupOkOpensTheNextLevel) {
    auto* level = start<LevelScreen3>();
    level->LevelCompleted(0);
    h.clearRecords();
    h.tap(at("completionOkButton"));
    ASSERT_EQ(h.count("replace"), 1);
    EXPECT_EQ(h.events("replace")[0].text("name"), "LevelScreen4");
    EXPECT_EQ(h.count("effect", "file", "Button Tap.wav"), 1);
}
