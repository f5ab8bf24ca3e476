// The page's script player: the desktop's commands, answered one step at a time.
#include "page_script.h"

#include "engine/log.h"
#include "script_play.h"

namespace web {

using Kind = scripts::ScriptCommand::Kind;

namespace {

const char* phaseName(engine::TouchPhase phase) {
    switch (phase) {
    case engine::TouchPhase::Began: return "began";
    case engine::TouchPhase::Moved: return "moved";
    case engine::TouchPhase::Ended: return "ended";
    case engine::TouchPhase::Cancelled: return "cancelled";
    }
    return "";
}

}  // namespace

std::string PageScript::answer(const std::string& ev, std::vector<engine::TraceField> fields) const {
    if (current_ >= 0) {
        const scripts::ScriptCommand& c = script_.commands[size_t(current_)];
        fields.emplace_back("line", c.line);
        fields.emplace_back("text", c.text);
    }
    engine::TraceEvent e{0, ev, std::move(fields)};
    const std::string json = e.toJson();
    // Without the "t" the answer does not need.
    return "{" + json.substr(json.find("\"ev\""));
}

std::string PageScript::fail(const std::string& why) {
    over_ = true;
    return answer("error", {{"why", scripts::failure(script_, script_.commands[size_t(current_)], why)}});
}

std::string PageScript::touch(engine::Director& director, engine::Size canvas, const engine::TouchStep& step) {
    last_ = step.at;
    // The view's points are the frame's; the frame is the canvas, which a
    // page being resized may have changed before the game has.
    const engine::Size frame = director.getFrameSize();
    const engine::Vec2 at = scripts::designToView(director, step.at);
    // Every digit a float has: the point is the one the desktop would queue.
    auto exact = [](double v) { return engine::Json{engine::format("%.9g", v)}; };
    return answer("touch", {{"phase", phaseName(step.phase)},
                            {"x", exact(double(at.x) * canvas.width / frame.width)},
                            {"y", exact(double(at.y) * canvas.height / frame.height)}});
}

std::string PageScript::start(engine::Director& director, engine::Size canvas, const scripts::ScriptCommand& c) {
    engine::Vec2 a, b;
    std::string why;
    if (!scripts::locateBoth(director, c, a, b, &why)) return fail(why);
    const engine::TouchSteps steps = scripts::touchSteps(c, a, b, last_);
    steps_.assign(steps.begin(), steps.end());
    switch (c.kind) {
    case Kind::Wait:
        return answer("wait", {{"seconds", c.seconds}, {"frames", scripts::waitFrames(c.seconds)}});
    case Kind::Background: return answer("background", {});
    case Kind::Foreground: return answer("foreground", {});
    case Kind::Shot: return answer("shot", {{"file", c.arg}});
    case Kind::Dump: scripts::dumpScene(director); break;
    case Kind::ExpectScene:
        if (!scripts::expectScene(director, c.arg, &why)) return fail(why);
        break;
    default: break;  // a touch command: its steps follow
    }
    return next(director, canvas);
}

std::string PageScript::next(engine::Director& director, engine::Size canvas) {
    if (over_) {
        current_ = -1;
        return answer("done", {});
    }
    if (!steps_.empty()) {
        const engine::TouchStep step = steps_.front();
        steps_.pop_front();
        return touch(director, canvas, step);
    }
    if (current_ >= 0) {
        const std::string end = answer("end", {});
        current_ = -1;
        return end;
    }
    if (next_ >= script_.commands.size()) {
        over_ = true;
        return answer("done", {});
    }
    current_ = int(next_++);
    return start(director, canvas, script_.commands[size_t(current_)]);
}

}  // namespace web
