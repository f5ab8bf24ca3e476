// The frame-by-frame execution of script commands.
#include "script_runner.h"

#include "script_play.h"

namespace desktop {

using Kind = ScriptCommand::Kind;
using engine::TouchPhase;
using engine::Vec2;

Vec2 ScriptRunner::designToView(Vec2 d) { return scripts::designToView(host_.director(), d); }

// Ends the run at its first failure: the message makes failed() true, and dropping the queued
// touches keeps beforeFrame() from sending more.
void ScriptRunner::fail(const ScriptCommand& c, const std::string& why) {
    error_ = scripts::failure(script_, c, why);
    steps_.clear();
    done_ = true;
}

// The point is remembered in design coordinates, before conversion, because touchSteps() takes it
// beside the next command's own design points.
void ScriptRunner::touch(TouchPhase phase, Vec2 design) {
    last_ = design;
    host_.director().queueTouch(phase, 0, designToView(design));
}

// Carries out a command that takes no frames at once; for the others it only fills steps_ or
// waitLeft_, which later frames use up. False means fail() has already ended the run.
bool ScriptRunner::start(const ScriptCommand& c) {
    engine::Director& dir = host_.director();
    Vec2 a, b;
    std::string why;
    if (!scripts::locateBoth(dir, c, a, b, &why)) {
        fail(c, why);
        return false;
    }
    const engine::TouchSteps steps = scripts::touchSteps(c, a, b, last_);
    steps_.insert(steps_.end(), steps.begin(), steps.end());
    switch (c.kind) {
    case Kind::Wait: waitLeft_ = c.seconds; break;
    case Kind::Background: host_.background(); break;
    case Kind::Foreground: host_.foreground(); break;
    case Kind::Shot:
        if (!host_.saveShot(c.arg, &why)) {
            fail(c, "cannot save the screenshot: " + why);
            return false;
        }
        break;
    case Kind::Dump: scripts::dumpScene(dir); break;
    case Kind::ExpectScene:
        if (!scripts::expectScene(dir, c.arg, &why)) {
            fail(c, why);
            return false;
        }
        break;
    default: break;  // a touch command: its steps are queued
    }
    return true;
}

void ScriptRunner::beforeFrame() {
    if (done_ || steps_.empty()) return;
    const engine::TouchStep step = steps_.front();
    steps_.pop_front();
    touch(step.phase, step.at);
}

void ScriptRunner::afterFrame(double dt) {
    if (done_) return;
    if (waitLeft_ > 0) {
        waitLeft_ -= dt;
        // Summed frame times seldom reach zero exactly. Without the tolerance, a tiny remainder
        // after 30 frames of 1/60 s could stretch a 0.5 s wait to a 31st frame.
        if (waitLeft_ > scripts::kWaitRounding) return;
        waitLeft_ = 0;
    }
    if (!steps_.empty()) return;
    // Reports the finished command and starts the next in the same frame, going on until one
    // leaves touches or a wait behind.
    for (;;) {
        if (current_ >= 0) host_.commandDone(script_.commands[size_t(current_)], current_);
        current_ = -1;
        if (next_ >= script_.commands.size()) {
            done_ = true;
            return;
        }
        current_ = int(next_++);
        const ScriptCommand& c = script_.commands[size_t(current_)];
        if (!start(c)) return;
        if (!steps_.empty() || waitLeft_ > 0) return;
    }
}

}  // namespace desktop
