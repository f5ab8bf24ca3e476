// A script played in the page by a test: the desktop's script format and
// gestures, stepped by the test one answer at a time. The game works out
// every touch (where a node is, the gesture's steps, the point on the
// canvas); the test only sends each as a real touch and grants the frames.
//
//   const char* error = doctor_script_load(text, "level3.script");  // "" when it reads
//   for (;;) {
//       step = JSON.parse(doctor_script_next());
//       // {"ev":"touch","phase":"began","x":..,"y":..}  x, y: CSS pixels from the canvas's top left;
//       //                                              send it, then let one frame take it
//       // {"ev":"wait","seconds":1.5,"frames":90}       let the frames run (real time while hidden)
//       // {"ev":"background"} / {"ev":"foreground"}     hide or show the page
//       // {"ev":"shot","file":".."}                     save the canvas
//       // {"ev":"end"}                                  a command has run its course
//       // {"ev":"done"}                                 the script is over
//       // {"ev":"error","why":"x.script:3: .."}         it failed, as the desktop program says it
//   }
// Every answer but "done" has the command's "line" and "text"; dump and
// expect-scene run inside the game and answer with their "end".
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "engine/director.h"
#include "engine/gesture.h"
#include "script.h"

namespace web {

class PageScript {
public:
    explicit PageScript(scripts::Script script) : script_(std::move(script)) {}

    // The next thing for the test to do, as a JSON object; `canvas` is the
    // canvas's size in CSS pixels.
    std::string next(engine::Director& director, engine::Size canvas);

private:
    std::string start(engine::Director& director, engine::Size canvas, const scripts::ScriptCommand& c);
    std::string answer(const std::string& ev, std::vector<engine::TraceField> fields) const;
    std::string touch(engine::Director& director, engine::Size canvas, const engine::TouchStep& step);
    std::string fail(const std::string& why);

    scripts::Script script_;
    size_t next_ = 0;
    int current_ = -1;                     // the command in progress
    std::deque<engine::TouchStep> steps_;  // its touches not yet handed out
    engine::Vec2 last_;                    // where the finger last was
    bool over_ = false;
};

}  // namespace web
