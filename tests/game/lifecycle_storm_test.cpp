// A thousand trips to the background in a row, in the middle of a level,
// with sound on and with sound off: nothing sounds while away, the level
// keeps its state, and sound the player switched off stays off.
#include "GameApp.h"
#include "Levels.h"
#include "game_fixture.h"

class LifecycleStormTest : public GameTest {
protected:
    GameApp app;
};

TEST_F(LifecycleStormTest, ThousandPairsLeaveTheLevelAndTheSoundAsTheyWere) {
    for (int music : {1, 0}) {
        SCOPED_TRACE("MUSIC " + std::to_string(music));
        MUSIC = music;
        h.run(createLevelScene(5));  // the level with a looping cry
        h.advance(1.2);
        const double time = h.director().time();
        const bool musicPausedBefore = h.audio().musicPaused;
        h.clearRecords();
        for (int i = 0; i < 1000; ++i) {
            h.background();
            ASSERT_TRUE(h.audio().musicPaused);
            if (music == 1) {
                ASSERT_TRUE(h.audio().effectsPaused) << "pair " << i;
            } else {
                ASSERT_FLOAT_EQ(h.director().audio().effectsVolume(), 0.0f) << "pair " << i;
            }
            h.step(3);  // the platform keeps pumping frames; none may run
            h.foreground();
            h.step();
        }
        EXPECT_EQ(h.count("effect"), 0) << "nothing new starts while going back and forth";
        EXPECT_EQ(h.count("music"), 0);
        EXPECT_EQ(h.audio().musicPaused, musicPausedBefore);
        EXPECT_EQ(h.audio().effectsPaused, false);
        EXPECT_EQ(MUSIC, music);
        EXPECT_NEAR(h.director().time() - time, 1000 / 60.0, 1e-6) << "only the frames after each return count";
        EXPECT_LE(h.audio().loops.size(), 1u);
    }
}
