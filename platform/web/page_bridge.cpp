// The game's side of the page: trace lines into the page, and the questions
// a test asks the game between its touches.
#include "page_bridge.h"

#include <emscripten.h>

#include "engine/dump.h"
#include "engine/layer.h"
#include "engine/log.h"

namespace web {
namespace {

engine::sdl::GameLoop* running = nullptr;
std::string answer;      // the last JSON or name handed to the page
int framesAllowed = -1;  // -1: no limit

EM_JS(int, testDrivesPage, (), {
    return typeof globalThis.doctorTest === "object" && Array.isArray(globalThis.doctorTest.trace) ? 1 : 0;
});
EM_JS(void, pushTrace, (const char* line), { globalThis.doctorTest.trace.push(UTF8ToString(line)); });
EM_JS(void, showReady, (), {
    if (Module.doctorReady) Module.doctorReady();
});
EM_JS(void, showFailure, (const char* why), {
    if (Module.doctorFailed) Module.doctorFailed(UTF8ToString(why));
});

// Script points are in the design space the game set (768 x 1024).
engine::Size designSize(engine::Director& dir) {
    engine::View* view = dir.view();
    return view ? view->designSize() : engine::Size{768, 1024};
}

const char* point(engine::Vec2 p) {
    answer = engine::format("{\"x\":%.3f,\"y\":%.3f}", p.x, p.y);
    return answer.c_str();
}

}  // namespace

bool pageIsDriven() {
    static const bool driven = testDrivesPage() != 0;
    return driven;
}

bool mayRunFrame() {
    if (framesAllowed == 0) return false;
    if (framesAllowed > 0) --framesAllowed;
    return true;
}

void connectPage(engine::Director& director) {
    if (!pageIsDriven()) return;
    framesAllowed = 0;
    director.trace().addSink([](const engine::TraceEvent& e) { pushTrace(e.toJson().c_str()); });
    engine::Trace* trace = &director.trace();
    engine::addLogSink([trace](const std::string& line) { trace->emit("log", {{"text", line}}); });
}

void pageReady(engine::sdl::GameLoop& loop) {
    running = &loop;
    showReady();
}

void reportStartFailure(const std::string& why) {
    engine::log("cannot start: %s", why.c_str());
    showFailure(why.c_str());
}

}  // namespace web

using web::running;

extern "C" {

EMSCRIPTEN_KEEPALIVE void doctor_allow_frames(int n) { web::framesAllowed = n < 0 ? -1 : n; }

EMSCRIPTEN_KEEPALIVE double doctor_time() { return running ? running->director().time() : 0; }

EMSCRIPTEN_KEEPALIVE double doctor_frames() { return running ? double(running->director().frameCount()) : 0; }

EMSCRIPTEN_KEEPALIVE const char* doctor_scene() {
    engine::Scene* s = running ? running->director().runningScene() : nullptr;
    web::answer = s ? s->className() : "(none)";
    return web::answer.c_str();
}

// The centre of the node's box, as the desktop scripts' @name points.
EMSCRIPTEN_KEEPALIVE const char* doctor_locate(const char* name) {
    engine::Scene* scene = running ? running->director().runningScene() : nullptr;
    engine::Node* n = scene ? scene->findByName(name) : nullptr;
    if (!n) return "null";
    engine::Vec2 centre = n->boundingBox().centre();
    if (engine::Node* parent = n->parent()) centre = parent->convertToWorldSpace(centre);
    engine::Director& dir = running->director();
    const engine::Size v = dir.getVisibleSize(), design = web::designSize(dir);
    return web::point({centre.x * design.width / v.width, centre.y * design.height / v.height});
}

EMSCRIPTEN_KEEPALIVE const char* doctor_view(float x, float y) {
    if (!running) return "null";
    engine::Director& dir = running->director();
    const engine::Size v = dir.getVisibleSize(), design = web::designSize(dir), frame = dir.getFrameSize();
    const engine::Vec2 at = dir.convertToView({x * v.width / design.width, y * v.height / design.height});
    return web::point({at.x / frame.width, at.y / frame.height});
}

EMSCRIPTEN_KEEPALIVE void doctor_dump() {
    if (!running) return;
    engine::Director& dir = running->director();
    engine::Scene* s = dir.runningScene();
    dir.trace().emit("dump", {{"nodes", engine::Json{s ? engine::dumpNodes(*s) : "[]"}}});
}

}  // extern "C"
