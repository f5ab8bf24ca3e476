// A level's end-to-end script, the part after its "# play" line, played on
// the harness's director through the real script runner.
//
//   std::string error;
//   auto script = levelScript(3, &error);             // tests/e2e/level3.script from "# play"
//   HarnessHost host(h);
//   desktop::ScriptRunner runner(std::move(*script), host);
//
// The test target defines E2E_DIR and links desktop_runner.
#pragma once

#include <fstream>
#include <optional>
#include <string>

#include "engine/testing/harness.h"
#include "script.h"
#include "script_runner.h"

class HarnessHost : public desktop::ScriptHost {
public:
    explicit HarnessHost(engine::testing::Harness& h) : h_(h) {}
    engine::Director& director() override { return h_.director(); }
    void background() override { h_.background(); }
    void foreground() override { h_.foreground(); }
    bool saveShot(const std::string&, std::string*) override { return true; }

private:
    engine::testing::Harness& h_;
};

inline std::optional<scripts::Script> levelScript(int level, std::string* error) {
    const std::string path = std::string(E2E_DIR) + "/level" + std::to_string(level) + ".script";
    std::ifstream in(path);
    if (!in) {
        *error = "no script " + path;
        return std::nullopt;
    }
    std::string line, text;
    bool playing = false;
    while (std::getline(in, line)) {
        if (playing) text += line + "\n";
        if (line == "# play") playing = true;
    }
    return scripts::parseScript(text, path, error);
}
