// The frame-by-frame execution of script commands.
#include "script_runner.h"

#include "engine/dump.h"
#include "engine/gesture.h"
#include "engine/layer.h"

namespace desktop {

using Kind = ScriptCommand::Kind;
using engine::TouchPhase;
using engine::Vec2;

namespace {

// Scripts are written in the design space the application set on the view.
engine::Size designSize(engine::Director& dir) {
    return dir.view() ? dir.view()->designSize() : engine::Size{768, 1024};
}

}  // namespace

Vec2 ScriptRunner::designToView(Vec2 d) {
    engine::Director& dir = host_.director();
    const engine::Size v = dir.getVisibleSize(), design = designSize(dir);
    return dir.convertToView({d.x * v.width / design.width, d.y * v.height / design.height});
}

void ScriptRunner::fail(const ScriptCommand& c, const std::string& why) {
    error_ = script_.file + ":" + std::to_string(c.line) + ": " + why + " (" + c.text + ")";
    steps_.clear();
    done_ = true;
}

bool ScriptRunner::resolve(const ScriptPoint& p, Vec2& design) {
    if (p.name.empty()) {
        design = p.at;
        return true;
    }
    engine::Director& dir = host_.director();
    engine::Scene* scene = dir.runningScene();
    engine::Node* n = scene ? scene->findByName(p.name) : nullptr;
    if (!n) return false;
    Vec2 centre = n->boundingBox().centre();
    if (engine::Node* parent = n->parent()) centre = parent->convertToWorldSpace(centre);
    const engine::Size v = dir.getVisibleSize(), size = designSize(dir);
    design = Vec2{centre.x * size.width / v.width, centre.y * size.height / v.height} + p.at;
    return true;
}

void ScriptRunner::touch(TouchPhase phase, Vec2 design) {
    last_ = design;
    host_.director().queueTouch(phase, 0, designToView(design));
}

bool ScriptRunner::start(const ScriptCommand& c) {
    Vec2 a, b;
    if (!resolve(c.from, a)) {
        fail(c, "no node named '" + c.from.name + "' in the running scene");
        return false;
    }
    if (!resolve(c.to, b)) {
        fail(c, "no node named '" + c.to.name + "' in the running scene");
        return false;
    }
    auto queue = [this](const engine::TouchSteps& steps) { steps_.insert(steps_.end(), steps.begin(), steps.end()); };
    switch (c.kind) {
    case Kind::Tap: queue(engine::gesture::tap(a)); break;
    case Kind::Down: queue({{TouchPhase::Began, a}}); break;
    case Kind::Move: queue({{TouchPhase::Moved, a}}); break;
    case Kind::Up: queue({{TouchPhase::Ended, a}}); break;
    case Kind::Cancel: queue({{TouchPhase::Cancelled, last_}}); break;
    case Kind::Slide: queue(engine::gesture::slide(a, b, c.moves)); break;
    case Kind::Drag: queue(engine::gesture::drag(a, b, c.moves)); break;
    case Kind::Rub: queue(engine::gesture::rub(a, b, c.moves)); break;
    case Kind::Wait: waitLeft_ = c.seconds; break;
    case Kind::Background: host_.background(); break;
    case Kind::Foreground: host_.foreground(); break;
    case Kind::Shot: {
        std::string why;
        if (!host_.saveShot(c.arg, &why)) {
            fail(c, "cannot save the screenshot: " + why);
            return false;
        }
        break;
    }
    case Kind::Dump: {
        engine::Director& dir = host_.director();
        if (engine::Scene* s = dir.runningScene()) {
            dir.trace().emit("dump", {{"nodes", engine::Json{engine::dumpNodes(*s)}}});
        } else {
            dir.trace().emit("dump", {{"nodes", engine::Json{"[]"}}});
        }
        break;
    }
    case Kind::ExpectScene: {
        engine::Scene* s = host_.director().runningScene();
        const std::string actual = s ? s->className() : "(none)";
        if (actual != c.arg) {
            fail(c, "expected scene " + c.arg + ", the running scene is " + actual);
            return false;
        }
        break;
    }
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
        // A run of 1/60 s frames lands on the second, give or take rounding.
        if (waitLeft_ > 1e-6) return;
        waitLeft_ = 0;
    }
    if (!steps_.empty()) return;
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
