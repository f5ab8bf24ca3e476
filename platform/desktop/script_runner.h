// Runs a script against the director, frame by frame. Each touch event takes
// one frame; wait lets frames pass; shot, dump, expect-scene, background and
// foreground take none. Node names are resolved when their command starts.
//
//   desktop::ScriptRunner runner(script, host);
//   while (!runner.finished()) {
//       runner.beforeFrame();          // queues this frame's touch
//       director.frame(dt);
//       runner.afterFrame(dt);         // shots, dumps, checks; starts the next command
//   }
//   if (runner.failed()) fputs(runner.error().c_str(), stderr);
#pragma once

#include <deque>
#include <string>

#include "engine/director.h"
#include "engine/gesture.h"
#include "script.h"

namespace desktop {

using scripts::Script;
using scripts::ScriptCommand;

class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual engine::Director& director() = 0;
    virtual void background() = 0;
    virtual void foreground() = 0;
    [[nodiscard]] virtual bool saveShot(const std::string& path, std::string* error) = 0;
    // After each command has run its course (screenshots with --shots).
    virtual void commandDone(const ScriptCommand& command, int index) { (void)command; (void)index; }
};

class ScriptRunner {
public:
    ScriptRunner(Script script, ScriptHost& host) : script_(std::move(script)), host_(host) {}

    void beforeFrame();
    void afterFrame(double dt);
    bool finished() const { return done_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    // A design point of the 768 x 1024 layout to and from the visible GL space.
    engine::Vec2 designToView(engine::Vec2 design);

private:
    bool start(const ScriptCommand& c);
    void fail(const ScriptCommand& c, const std::string& why);
    void touch(engine::TouchPhase phase, engine::Vec2 design);

    Script script_;
    ScriptHost& host_;
    size_t next_ = 0;
    int current_ = -1;
    std::deque<engine::TouchStep> steps_;  // the touches still to send, one a frame
    double waitLeft_ = 0;
    engine::Vec2 last_;
    bool done_ = false;
    std::string error_;
};

}  // namespace desktop
