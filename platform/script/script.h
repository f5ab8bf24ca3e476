// Scripts: the commands that drive the program in tests, demos and bug
// reports, one per line, '#' starting a comment. Points are design units of
// the 768 x 1024 layout, origin bottom-left, or '@name' / '@name+DX,DY'.
// The desktop program and the browser page read them with this one parser.
//
//   std::string error;
//   auto script = scripts::parseScript("tap 384 512\nwait 1.5\n", "x.script", &error);
//   // error, when it fails: "x.script:3: tap needs a point"
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace scripts {

struct ScriptPoint {
    std::string name;  // empty: `at` is the point itself
    engine::Vec2 at;   // the point, or the design offset from the node's centre
};

struct ScriptCommand {
    enum class Kind { Wait, Tap, Down, Move, Up, Cancel, Slide, Drag, Rub, Background, Foreground, Shot, Dump, ExpectScene };
    Kind kind = Kind::Wait;
    int line = 0;
    std::string text;   // the line as written
    double seconds = 0;
    ScriptPoint from, to;
    int moves = 20;
    std::string arg;    // shot file, expected scene
};

struct Script {
    std::string file;
    std::vector<ScriptCommand> commands;
};

[[nodiscard]] std::optional<Script> parseScript(const std::string& text, const std::string& file,
                                                std::string* error);
[[nodiscard]] std::optional<Script> loadScript(const std::string& path, std::string* error);

}  // namespace scripts
