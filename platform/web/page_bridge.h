// What the page (and a test driving it) sees of the running game. The game
// writes its trace as JSON lines into the page's `doctorTrace` array when the
// page made one before the program started; players' pages have none, so
// nothing is written.
//
// Exported to the page, beside these:
//   _doctor_time()        game time in seconds
//   _doctor_frames()      frames run so far
//   _doctor_scene()       the running scene's class name
//   _doctor_locate(name)  JSON {"x","y"}: the named node's centre in design units, or null
//   _doctor_view(x, y)    JSON {"x","y"}: a design point as a fraction of the canvas (from its top left)
//   _doctor_dump()        writes the running scene's nodes to the trace ("dump")
#pragma once

#include <string>

#include "engine/director.h"
#include "engine/sdl/sdl_game_loop.h"

namespace web {

// Before the application launches: the trace and the log lines go to the
// page from the first scene on.
void connectPage(engine::Director& director);
// The loop is running: the page drops its loading bar.
void pageReady(engine::sdl::GameLoop& loop);
// No WebGL, or no canvas: the page says so instead of loading forever.
void reportStartFailure(const std::string& why);

}  // namespace web
