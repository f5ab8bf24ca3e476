// The page's script player, natively beside the desktop program's script
// runner: a script played from the page's answers (each touch queued as the
// page's driver sends it, from the canvas point back to the frame; each wait
// granted as its frames) leaves the trace the runner leaves, frame for frame.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HelloWorld.h"
#include "Music.h"
#include "engine/testing/harness.h"
#include "page_script.h"
#include "script_runner.h"

namespace fs = std::filesystem;
using engine::testing::Harness;

namespace {

// The runner's frames as the desktop program runs them: 1/60 s each.
constexpr double kFrame = 1.0 / 60.0;

// The page's canvas in CSS pixels: a box of another size than the frame, as
// on a high-density screen.
const engine::Size kCanvas{540, 960};

std::string field(const std::string& json, const std::string& key) {
    const size_t at = json.find("\"" + key + "\":");
    if (at == std::string::npos) return "";
    size_t from = at + key.size() + 3, to = 0;
    if (json[from] == '"') {
        to = json.find('"', ++from);
    } else {
        to = json.find_first_of(",}", from);
    }
    return json.substr(from, to - from);
}

// The harness's trace, effect ids counted from 1 in each run (the mixer's
// ids go on from run to run).
std::vector<std::string> traceOf(const Harness& h) {
    std::vector<std::string> lines;
    std::map<int64_t, int64_t> ids;
    for (engine::TraceEvent e : h.events()) {
        for (engine::TraceField& f : e.fields) {
            if (f.key != "id") continue;
            const int64_t id = std::get<int64_t>(f.value);
            f.value = ids.emplace(id, int64_t(ids.size() + 1)).first->second;
        }
        lines.push_back(e.toJson());
    }
    return lines;
}

class HarnessHost : public desktop::ScriptHost {
public:
    explicit HarnessHost(Harness& h) : h_(h) {}
    engine::Director& director() override { return h_.director(); }
    void background() override { h_.background(); }
    void foreground() override { h_.foreground(); }
    bool saveShot(const std::string&, std::string*) override { return true; }

private:
    Harness& h_;
};

// Each run from the title, with the game's settings as a fresh start has them.
class PageScriptTest : public ::testing::Test {
protected:
    void SetUp() override { MUSIC = 1; }
    void TearDown() override { MUSIC = 1; }

    // The trace of the script through the desktop's runner; `error` gets its failure.
    std::vector<std::string> runnerTrace(const scripts::Script& script, std::string& error) {
        MUSIC = 1;
        Harness h;
        h.run(HelloWorld::createScene());
        HarnessHost host(h);
        desktop::ScriptRunner runner(script, host);
        for (int frame = 0; !runner.finished() && frame < 60 * 600; ++frame) {
            runner.beforeFrame();
            h.director().frame(float(kFrame));
            runner.afterFrame(kFrame);
        }
        error = runner.error();
        return traceOf(h);
    }

    // The trace of the script through the page's answers.
    std::vector<std::string> pageTrace(const scripts::Script& script, std::string& error) {
        MUSIC = 1;
        Harness h;
        h.run(HelloWorld::createScene());
        engine::Director& dir = h.director();
        auto frame = [&dir] { dir.frame(float(kFrame)); };
        frame();  // scripts start after the first frame
        web::PageScript page(script);
        for (int steps = 0; steps < 60 * 600; ++steps) {
            const std::string answer = page.next(dir, kCanvas);
            const std::string ev = field(answer, "ev");
            if (ev == "done") break;
            if (ev == "error") {
                error = field(answer, "why");
                break;
            }
            if (ev == "touch") {
                static const std::map<std::string, engine::TouchPhase> phases = {
                    {"began", engine::TouchPhase::Began}, {"moved", engine::TouchPhase::Moved},
                    {"ended", engine::TouchPhase::Ended}, {"cancelled", engine::TouchPhase::Cancelled}};
                const engine::Size f = dir.getFrameSize();
                dir.queueTouch(phases.at(field(answer, "phase")), 0,
                               {float(std::stod(field(answer, "x")) * f.width / kCanvas.width),
                                float(std::stod(field(answer, "y")) * f.height / kCanvas.height)});
                frame();
            } else if (ev == "wait") {
                for (int n = std::stoi(field(answer, "frames")); n > 0; --n) frame();
            } else if (ev == "background") {
                h.background();
            } else if (ev == "foreground") {
                h.foreground();
            } else {
                EXPECT_TRUE(ev == "shot" || ev == "end") << answer;
            }
        }
        return traceOf(h);
    }

    void expectSamePlay(const std::string& text, const std::string& file) {
        std::string error;
        const auto script = scripts::parseScript(text, file, &error);
        ASSERT_TRUE(script) << error;
        std::string runnerError, pageError;
        const std::vector<std::string> runner = runnerTrace(*script, runnerError);
        const std::vector<std::string> page = pageTrace(*script, pageError);
        EXPECT_EQ(pageError, runnerError) << file;
        ASSERT_EQ(page.size(), runner.size()) << file;
        for (size_t i = 0; i < page.size(); ++i) ASSERT_EQ(page[i], runner[i]) << file << ": event " << i;
    }
};

std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every end-to-end script: taps, drags, slides, rubs, a cancel, a finger
// down, moved and up, dumps, and the page hidden and shown in a level.
TEST_F(PageScriptTest, EveryScriptPlaysAsTheDesktopRunnerPlaysIt) {
    std::vector<fs::path> files;
    for (const char* dir : {SCRIPT_DIR, SOURCE_DIR}) {
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().extension() == ".script") files.push_back(entry.path());
        }
    }
    ASSERT_GE(files.size(), 10u);
    for (const fs::path& f : files) {
        SCOPED_TRACE(f.filename().string());
        expectSamePlay(slurp(f), f.string());
    }
}

// A script that fails stops both players at the same frame, with the same
// message.
TEST_F(PageScriptTest, AFailureStopsBothAtTheSameLineAndFrame) {
    const struct {
        const char* name;
        const char* script;
    } cases[] = {
        {"no such node", "wait 0.2\ntap @playSprite\nwait 0.3\ntap @noSuchSprite\nwait 1\n"},
        {"another scene", "wait 0.2\ntap @playSprite\nwait 1.1\nexpect-scene LevelScreen3\ntap 100 100\n"},
        {"a cancel after a slide", "down 300 500\nslide 300 500 400 600 7\ncancel\nwait 0.5\nexpect-scene Nowhere\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectSamePlay(c.script, "x.script");
    }
}

}  // namespace
