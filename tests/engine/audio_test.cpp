// The audio front end: effect ids, the volume the backend gets and the one
// the trace records, and silence when a file cannot be played.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "stage.h"

namespace {

// A device on which one file is missing.
class GappyBackend : public engine::RecordingAudioBackend {
public:
    // The name is checked first, so a request for the missing file never reaches the recorder and
    // the caller gets false.
    bool playMusic(const std::string& file, bool loop) override {
        return file != kMissing && RecordingAudioBackend::playMusic(file, loop);
    }
    bool playEffect(unsigned id, const std::string& file, bool loop, float pitch, float pan, float gain) override {
        return file != kMissing && RecordingAudioBackend::playEffect(id, file, loop, pitch, pan, gain);
    }
    static constexpr const char* kMissing = "gone.wav";
};

}  // namespace

TEST(Audio, EffectIdsAreNonZeroAndUniqueAcrossDirectors) {
    std::set<unsigned> ids;
    // The set outlives both harnesses, so the second director's ids are checked against the
    // first's; a count that began again with each director would give ids twice.
    for (int round = 0; round < 2; ++round) {
        engine::testing::Harness h;
        for (int i = 0; i < 50; ++i) {
            const unsigned id = h.director().audio().playEffect(i % 2 ? "Bell.mp3" : GappyBackend::kMissing);
            EXPECT_NE(id, 0u);
            EXPECT_TRUE(ids.insert(id).second) << "id " << id << " given twice";
        }
    }
}

TEST(Audio, VolumeIsClampedForTheBackendWhileTheTraceKeepsTheAskedValue) {
    const std::pair<float, float> cases[] = {{5, 1}, {-1, 0}, {0.4f, 0.4f}, {1, 1}, {0, 0}};
    for (const auto& [asked, applied] : cases) {
        engine::testing::Harness h;
        // Asked for 5, the backend gets 1 and effectsVolume() returns 1, while the trace event
        // still says 5.
        h.director().audio().setEffectsVolume(asked);
        EXPECT_FLOAT_EQ(h.audio().volume, applied) << asked;
        EXPECT_FLOAT_EQ(h.director().audio().effectsVolume(), applied) << asked;
        const auto events = h.events("effects-volume");
        ASSERT_EQ(events.size(), 1u) << asked;
        EXPECT_FLOAT_EQ(float(events[0].number("value")), asked);
    }
}

TEST(Audio, AMissingFileIsLoggedOnceAndStillGetsAFreshId) {
    engine::Trace trace;
    std::vector<engine::TraceEvent> events;
    trace.addSink([&](const engine::TraceEvent& e) { events.push_back(e); });
    std::vector<std::string> lines;
    engine::setLogToStderr(false);
    const int sink = engine::addLogSink([&](const std::string& line) { lines.push_back(line); });
    {
        // The inner block ends the Audio while the trace and the log sink, which write to locals
        // of this test, are still in place.
        engine::Audio audio(std::make_unique<GappyBackend>(), &trace);
        const unsigned first = audio.playEffect(GappyBackend::kMissing);
        const unsigned second = audio.playEffect(GappyBackend::kMissing, true);
        audio.playBackgroundMusic(GappyBackend::kMissing, true);
        audio.playEffect("Bell.mp3");
        EXPECT_NE(first, 0u);
        EXPECT_NE(second, 0u);
        EXPECT_NE(first, second);
        // Stopping it, or an id never given, is harmless.
        audio.stopEffect(second);
        audio.stopEffect(987654u);
    }
    // The log settings do not belong to the Audio and would outlast the test; the sink would then
    // hold a reference to a dead vector.
    engine::removeLogSink(sink);
    engine::setLogToStderr(true);
    // Three requests name the missing file, two effects and one piece of music, yet they share one
    // log line and one missing event. Effect events count requests, played or not: the two missing
    // ones and Bell.mp3.
    EXPECT_EQ(lines, (std::vector<std::string>{"cannot play sound: gone.wav"}));
    int missing = 0, effects = 0;
    for (const auto& e : events) {
        missing += e.ev == "missing";
        effects += e.ev == "effect";
    }
    EXPECT_EQ(missing, 1);
    EXPECT_EQ(effects, 3);
}
