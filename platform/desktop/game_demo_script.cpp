// The demo: the level scripts of tests/e2e played one after the other, in
// the order of the level table (the build embeds one script a row of
// game/levels.tsv, in its order). Level
// 1's script starts at the title and walks through the level select; from
// there each level's popup ok button opens the next level, so the demo takes
// only the part of each later script below its "# play" line. Each popup
// stays a second on screen before its ok button is touched; a level without
// a popup that has a level after it moves on through the HUD's next button.
#include <iterator>
#include <string>

#include "Levels.h"
#include "demo_script.h"

namespace {

const char* const kLevelScripts[] = {
#include "level_scripts.inc"
};
static_assert(std::size(kLevelScripts) == kLevelCount, "one embedded script a level");

// Level `number`'s script, or nothing for a number outside the table.
const char* levelScript(int number) {
    return number >= 1 && size_t(number) <= std::size(kLevelScripts) ? kLevelScripts[number - 1] : "";
}

const std::string kPlayMarker = "# play\n";

// The lines of `script` below its "# play" line (all of it when there is none).
std::string playPart(const std::string& script) {
    const size_t at = script.find(kPlayMarker);
    return at == std::string::npos ? script : script.substr(at + kPlayMarker.size());
}

// A second's look at every popup before its ok button.
std::string withPauses(const std::string& script) {
    std::string out;
    size_t from = 0;
    while (from < script.size()) {
        size_t end = script.find('\n', from);
        if (end == std::string::npos) end = script.size();
        const std::string line = script.substr(from, end - from);
        if (line.rfind("tap @completionOkButton", 0) == 0) out += "wait 1\n";
        out += line + "\n";
        from = end + 1;
    }
    return out;
}

}  // namespace

std::string demoScript() {
    std::string demo = "# The demo: title, level select, every level to its popup, the last one's steps.\n";
    for (const LevelInfo& level : kLevels) {
        const std::string script = levelScript(level.number);
        demo += withPauses(level.number == 1 ? script : playPart(script));
        if (const LevelInfo* next = findLevel(level.number + 1); !level.hasPopup && next) {
            // As after a popup's ok: the next level's first touch waits out the fade.
            demo += "tap @settingsButton\nwait 0.6\ntap @nextButton\nwait 0.6\nexpect-scene " +
                    std::string(next->className) + "\n";
        }
    }
    return demo;
}
