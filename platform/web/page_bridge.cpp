// The game's side of the page: trace lines into the page, and the script a
// test plays through it.
#include "page_bridge.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>

#include "engine/log.h"
#include "frame_quads.h"
#include "page_script.h"

namespace web {
namespace {

engine::sdl::GameLoop* running = nullptr;
std::unique_ptr<PageScript> script;
// Keeps the returned characters alive: the pointer an export hands out holds only until the next
// call that rewrites this string, so the page must copy the text first.
std::string answer;      // the last text handed to the page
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

}  // namespace

// Asked of the page once and then remembered, so marking the page after the first call changes
// nothing.
bool pageIsDriven() {
    static const bool driven = testDrivesPage() != 0;
    return driven;
}

// Spends one granted frame per true result: a grant of 2 gives true, true, false. A limit of -1 is
// never counted down.
bool mayRunFrame() {
    if (framesAllowed == 0) return false;
    if (framesAllowed > 0) --framesAllowed;
    return true;
}

void connectPage(engine::Director& director) {
    if (!pageIsDriven()) return;
    framesAllowed = 0;
    director.trace().addSink([](const engine::TraceEvent& e) { pushTrace(e.toJson().c_str()); });
    // The log sink keeps this pointer, so the director's trace has to outlive the sink.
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

// Replaces what is left of the grant instead of adding to it: 3 followed at once by 2 leaves 2.
// Any negative number lifts the limit.
EMSCRIPTEN_KEEPALIVE void doctor_allow_frames(int n) { web::framesAllowed = n < 0 ? -1 : n; }

EMSCRIPTEN_KEEPALIVE double doctor_time() { return running ? running->director().time() : 0; }

EMSCRIPTEN_KEEPALIVE double doctor_frames() { return running ? double(running->director().frameCount()) : 0; }

EMSCRIPTEN_KEEPALIVE const char* doctor_script_load(const char* text, const char* file) {
    web::answer.clear();
    std::optional<scripts::Script> loaded = scripts::parseScript(text, file, &web::answer);
    // A text that fails to parse also drops the script loaded before it, and answer then carries
    // the parser's error.
    web::script = loaded ? std::make_unique<web::PageScript>(std::move(*loaded)) : nullptr;
    return web::answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* doctor_script_next() {
    if (!running || !web::script) return "{\"ev\":\"error\",\"why\":\"no script is loaded in a running game\"}";
    double width = 0, height = 0;
    // Measured afresh at each step, so touch points follow the canvas's present CSS size.
    emscripten_get_element_css_size("#canvas", &width, &height);
    web::answer = web::script->next(running->director(), {float(width), float(height)});
    return web::answer.c_str();
}

// The benchmark's view of the frame: only a driven page answers.
EMSCRIPTEN_KEEPALIVE const char* doctor_frame_quads() {
    // With no running game or an undriven page the result is empty text, which is not valid JSON.
    web::answer = running && web::pageIsDriven() ? web::frameQuadsJson(running->director()) : "";
    return web::answer.c_str();
}

}  // extern "C"
