// What the page, and a test driving it, sees of the running game.
//
// A player's page just runs the game. A test marks the page before the
// program starts (`globalThis.doctorTest = {trace: []}`); the game then
// writes its trace as JSON lines into `doctorTest.trace`, runs fixed 1/60 s
// frames, and runs only the frames the test grants, so the test can resolve
// a node, send a real touch and let exactly one frame take it, as the
// desktop scripts do.
//
// Exported to the page, beside these:
//   _doctor_allow_frames(n)  the test grants n more frames (-1: no limit)
//   _doctor_time()           game time in seconds
//   _doctor_frames()         frames run so far
//   _doctor_scene()          the running scene's class name
//   _doctor_locate(name)     JSON {"x","y"}: the named node's centre in design units, or null
//   _doctor_view(x, y)       JSON {"x","y"}: a design point as a fraction of the canvas (from its top left)
//   _doctor_dump()           writes the running scene's nodes to the trace ("dump")
#pragma once

#include <string>

#include "engine/director.h"
#include "engine/sdl/sdl_game_loop.h"

namespace web {

// Whether a test drives this page.
bool pageIsDriven();
// Before the application launches: a driven page gets the trace and the
// log lines from the first scene on.
void connectPage(engine::Director& director);
// The loop is running: the page drops its loading bar.
void pageReady(engine::sdl::GameLoop& loop);
// No WebGL, or no canvas: the page says so instead of loading forever.
void reportStartFailure(const std::string& why);
// False while a driven page has no frame granted.
bool mayRunFrame();

}  // namespace web
