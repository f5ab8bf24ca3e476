// Script points, touch steps and the looking commands.
#include "script_play.h"

#include "engine/dump.h"
#include "engine/layer.h"
#include "engine/log.h"

namespace scripts {

using Kind = ScriptCommand::Kind;
using engine::TouchPhase;
using engine::Vec2;

engine::Size designSize(engine::Director& director) {
    return director.view() ? director.view()->designSize() : engine::Size{768, 1024};
}

bool locate(engine::Director& director, const ScriptPoint& p, Vec2& design) {
    if (p.name.empty()) {
        design = p.at;
        return true;
    }
    engine::Scene* scene = director.runningScene();
    // A missing scene counts as a missing node, so the caller reports both in the same way.
    engine::Node* n = scene ? scene->findByName(p.name) : nullptr;
    if (!n) return false;
    Vec2 centre = n->boundingBox().centre();
    // The box is in the parent's coordinates, so the parent converts its centre to world space. A
    // node without a parent needs no conversion.
    if (engine::Node* parent = n->parent()) centre = parent->convertToWorldSpace(centre);
    const engine::Size v = director.getVisibleSize(), size = designSize(director);
    // Scales visible units to design units, the reverse of the scaling in designToView(). With a
    // visible width of 576 and a design width of 768, a centre at x 288 becomes 384. The offset is
    // added after scaling because it is already in design units.
    design = Vec2{centre.x * size.width / v.width, centre.y * size.height / v.height} + p.at;
    return true;
}

bool locateBoth(engine::Director& director, const ScriptCommand& c, Vec2& from, Vec2& to, std::string* why) {
    // A point the command does not use has an empty name and locates without fail, so one-point
    // commands such as tap can pass through here too.
    for (const ScriptPoint* p : {&c.from, &c.to}) {
        if (locate(director, *p, p == &c.from ? from : to)) continue;
        if (why) *why = "no node named '" + engine::cutForMessage(p->name) + "' in the running scene";
        return false;
    }
    return true;
}

// Reads like "demo:2: no node named 'pad' in the running scene (tap @pad)".
std::string failure(const Script& script, const ScriptCommand& c, const std::string& why) {
    return script.file + ":" + std::to_string(c.line) + ": " + why + " (" + engine::cutForMessage(c.text) + ")";
}

Vec2 designToView(engine::Director& director, Vec2 d) {
    const engine::Size v = director.getVisibleSize(), design = designSize(director);
    // With the same widths of 576 and 768, design x 384 scales back to 288 before the director
    // converts it to view space.
    return director.convertToView({d.x * v.width / design.width, d.y * v.height / design.height});
}

engine::TouchSteps touchSteps(const ScriptCommand& c, Vec2 a, Vec2 b, Vec2 last) {
    switch (c.kind) {
    case Kind::Tap: return engine::gesture::tap(a);
    case Kind::Down: return {{TouchPhase::Began, a}};
    case Kind::Move: return {{TouchPhase::Moved, a}};
    case Kind::Up: return {{TouchPhase::Ended, a}};
    // A cancel has no point in the script, so `a` and `b` are ignored; the caller must keep track
    // of the last touch.
    case Kind::Cancel: return {{TouchPhase::Cancelled, last}};
    case Kind::Slide: return engine::gesture::slide(a, b, c.moves);
    case Kind::Drag: return engine::gesture::drag(a, b, c.moves);
    case Kind::Rub: return engine::gesture::rub(a, b, c.moves);
    default: return {};
    }
}

int waitFrames(double seconds, double frame) {
    int frames = 0;
    // Counts up to whole frames: at 1/60 s, 0.5 s lasts 30 frames, 0.51 s lasts 31 and 0 s none.
    // The tolerance stops a rounding leftover from adding a frame. `frame` must be above zero, or
    // `left` would never shrink.
    for (double left = seconds; left > kWaitRounding; left -= frame) ++frames;
    return frames;
}

void dumpScene(engine::Director& director) {
    engine::Scene* s = director.runningScene();
    // Without a running scene an event is still emitted, with an empty list.
    director.trace().emit("dump", {{"nodes", engine::Json{s ? engine::dumpNodes(*s) : "[]"}}});
}

bool expectScene(engine::Director& director, const std::string& expected, std::string* why) {
    engine::Scene* s = director.runningScene();
    // The "(none)" keeps the reason readable when no scene runs; it also means that `expect-scene
    // (none)` succeeds then.
    const std::string actual = s ? s->className() : "(none)";
    if (actual == expected) return true;
    if (why) *why = "expected scene " + engine::cutForMessage(expected) + ", the running scene is " + actual;
    return false;
}

}  // namespace scripts
