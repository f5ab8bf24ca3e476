/*
 * Builds a table of screen changes on first use, each with two scene makers and a fade, and
 * searches it by name; the table is static and constant, so pointers into it stay valid.
 */
#include "screen_starts.h"

#include "HelloWorld.h"
#include "LevelScreen.h"
#include "Levels.h"

namespace bench {

const std::vector<ScreenStart>& screenStarts() {
    static const std::vector<ScreenStart> starts = [] {
        const SceneMaker title = [] { return HelloWorld::createScene(); };
        const SceneMaker levelSelect = [] { return LevelScreen::createScene(); };
        std::vector<ScreenStart> out = {{"Title", levelSelect, title, 0.5f}, {"LevelSelect", title, levelSelect, 1.0f}};
        for (const LevelInfo& row : kLevels) {
            const int n = row.number;
            // The number is captured by value because the maker runs after this loop has ended.
            out.push_back({"Level" + std::to_string(n), levelSelect, [n] { return createLevelScene(n); }, 0.5f});
        }
        return out;
    }();
    return starts;
}

const ScreenStart* screenStart(const std::string& name) {
    for (const ScreenStart& s : screenStarts()) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

}  // namespace bench
