// What a run of the game must show, whichever program played it (the desktop
// program headless, or the browser version in Chromium): the checks on its
// trace, and the script that shows every screen at its start.
//
//   e2e::RunResult r = e2e::runProgram(GAME_BINARY, "--script level3.script", dir);
//   e2e::game::expectLevelPlayed(r, 3);
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Levels.h"
#include "e2e_support.h"

namespace e2e::game {

// The integer after `"key":` in a trace line (-1 without one).
inline long field(const std::string& line, const std::string& key) {
    const size_t at = line.find("\"" + key + "\":");
    return at == std::string::npos ? -1 : std::atol(line.c_str() + at + key.size() + 3);
}

// Files of looping effects that no stop-effect ended. With `leftLevelsOnly`,
// only the loops started before the last scene replace count: the scene
// running at the end may be playing its own.
inline std::vector<std::string> loopsLeftPlaying(const RunResult& r, bool leftLevelsOnly) {
    size_t lastReplace = 0;
    for (size_t i = 0; i < r.trace.size(); ++i) {
        if (r.trace[i].find("\"ev\":\"replace\"") != std::string::npos) lastReplace = i;
    }
    std::map<long, std::string> playing;
    for (size_t i = 0; i < r.trace.size(); ++i) {
        const std::string& l = r.trace[i];
        if (l.find("\"ev\":\"effect\"") != std::string::npos && l.find("\"loop\":true") != std::string::npos) {
            if (!leftLevelsOnly || i < lastReplace) playing[field(l, "id")] = l;
        } else if (l.find("\"ev\":\"stop-effect\"") != std::string::npos) {
            playing.erase(field(l, "id"));
        }
    }
    std::vector<std::string> out;
    for (const auto& [id, line] : playing) out.push_back(line);
    return out;
}

// The names of the scenes entered, in order.
inline std::vector<std::string> scenes(const RunResult& r) {
    std::vector<std::string> out;
    for (const auto& l : r.find({"\"ev\":\"scene\""})) {
        const size_t at = l.find("\"name\":\"") + 8;
        out.push_back(l.substr(at, l.find('"', at) - at));
    }
    return out;
}

// The levels that end in the completion popup.
inline int popups() {
    int n = 0;
    for (const LevelInfo& level : kLevels) n += level.hasPopup;
    return n;
}
inline const int kLastLevel = int(kLevels.size());

inline std::vector<std::string> levelsInOrder(int from, int to) {
    std::vector<std::string> out;
    for (int n = from; n <= to; ++n) out.push_back("LevelScreen" + std::to_string(n));
    return out;
}

// `part` appears in `whole` in the same order.
inline bool inOrder(const std::vector<std::string>& whole, const std::vector<std::string>& part) {
    auto it = whole.begin();
    for (const auto& p : part) {
        it = std::find(it, whole.end(), p);
        if (it == whole.end()) return false;
        ++it;
    }
    return true;
}

// What every run of the game must show: exit 0, the host command once per
// completed level, no missing file and no loop outliving its level.
inline void expectPlayedClean(const RunResult& r, size_t popups, bool nothingLoopsAtTheEnd) {
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
    EXPECT_EQ(r.find({"\"ev\":\"host\"", "\"text\":\"LoadingChartboost\""}).size(), popups);
    for (const auto& l : r.find({"\"ev\":\"missing\""})) ADD_FAILURE() << l;
    for (const auto& l : loopsLeftPlaying(r, !nothingLoopsAtTheEnd)) ADD_FAILURE() << "still looping: " << l;
}

// Level n's script: to its popup and through its ok button into the next
// level; level 7 round every wardrobe category.
inline void expectLevelPlayed(const RunResult& r, int n) {
    // A level that ends in its popup goes on through the popup's ok button to
    // the next level; one without (the wardrobe) stays.
    const bool popup = findLevel(n)->hasPopup;
    expectPlayedClean(r, popup ? 1 : 0, false);
    const auto entered = scenes(r);
    EXPECT_TRUE(inOrder(entered, levelsInOrder(n, popup ? n + 1 : n))) << r.err;
    if (popup) {
        const double popupAt = r.timeOf("\"text\":\"LoadingChartboost\"");
        EXPECT_GT(popupAt, r.timeOf("\"name\":\"LevelScreen" + std::to_string(n) + "\""));
        EXPECT_NEAR(popupAt, r.timeOf("\"file\":\"Level_Finish.mp3\""), 1e-9) << "the finish sound comes with the popup";
    }
    if (std::string(findLevel(n)->className) == "LevelScreen7") {
        // Every wardrobe category went round and on to its second item.
        const auto dumps = r.find({"\"ev\":\"dump\""});
        ASSERT_FALSE(dumps.empty());
        for (const char* image : {"L7_cloths_02.png", "L7_pants_02.png", "L7_glasses_02.png", "L7_toy_02.png"})
            EXPECT_NE(dumps.back().find(image), std::string::npos) << image;
    }
}

// game.script: every screen and button, a trip to the background, every level.
inline void expectWholeGamePlayed(const RunResult& r) {
    expectPlayedClean(r, 6, true);
    const auto entered = scenes(r);
    // A restart in level 1, home from level 2 and back through the cards.
    EXPECT_TRUE(inOrder(entered, {"HelloWorld", "LevelScreen", "LevelScreen1", "LevelScreen1", "LevelScreen2",
                                  "HelloWorld", "LevelScreen", "LevelScreen2", "LevelScreen3", "LevelScreen4",
                                  "LevelScreen5", "LevelScreen6", "LevelScreen7"}));
    EXPECT_EQ(entered.back(), "LevelScreen7");
    // The cards both ways: the third previous at card 1 goes nowhere.
    std::vector<std::string> cards;
    for (const auto& l : r.find({"\"text\":\"Next : "})) cards.push_back(l.substr(l.find("Next : ") + 7, 1));
    ASSERT_GE(cards.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(cards.begin(), cards.begin() + 5),
              (std::vector<std::string>{"2", "3", "2", "1", "0"}));
    // Sound off and on again from the HUD.
    const auto volumes = r.find({"\"ev\":\"effects-volume\""});
    EXPECT_TRUE(std::any_of(volumes.begin(), volumes.end(),
                            [](const std::string& l) { return l.find("\"value\":0}") != std::string::npos; }));
    EXPECT_NE(volumes.back().find("\"value\":5}"), std::string::npos) << "the game ends with sound on";
    EXPECT_EQ(r.find({"\"ev\":\"pause-music\""}).size(), 2u) << "sound off, then the background";
    // The trip to the background: effects pause and resume with no game time between.
    ASSERT_EQ(r.find({"\"ev\":\"pause-effects\""}).size(), 1u);
    const double paused = r.timeOf("\"ev\":\"pause-effects\"");
    const auto resumed = r.find({"\"ev\":\"resume-effects\""});
    EXPECT_TRUE(std::any_of(resumed.begin(), resumed.end(), [&](const std::string& l) {
        return std::abs(std::atof(l.c_str() + 5) - paused) < 1e-3;
    })) << "effects resume at the moment they paused";
}

// The screens shot by screensAtTheirStartScript(), in order: the title, the
// level select, every level.
inline std::vector<std::string> screenNames() {
    std::vector<std::string> names = {"title", "level-select"};
    for (const LevelInfo& level : kLevels) names.push_back("level" + std::to_string(level.number));
    return names;
}

// Shoots every screen of screenNames() at its start into `dir` (NAME.png):
// the title once its pulse has begun, the level select once its fade is
// over, each level once its fade is over (from level 1 on through the HUD's
// next button).
inline std::string screensAtTheirStartScript(const std::filesystem::path& dir) {
    auto shot = [&](const std::string& name) { return "shot " + (dir / (name + ".png")).string() + "\n"; };
    std::string script = "wait 0.5\n" + shot("title") + "tap @playSprite\nwait 1.1\nexpect-scene LevelScreen\n" +
                         shot("level-select") + "tap @levelCard1\nwait 0.6\nexpect-scene LevelScreen1\n" +
                         shot("level1");
    for (int n = 2; n <= kLastLevel; ++n) {
        script += "tap @settingsButton\nwait 0.6\ntap @nextButton\nwait 0.6\nexpect-scene LevelScreen" +
                  std::to_string(n) + "\n" + shot("level" + std::to_string(n));
    }
    return script;
}

}  // namespace e2e::game
