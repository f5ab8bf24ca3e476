// What the page, and a test driving it, sees of the running game.
//
// A player's page just runs the game. A test marks the page before the
// program starts (`globalThis.doctorTest = {trace: []}`); the game then
// writes its trace as JSON lines into `doctorTest.trace`, runs fixed 1/60 s
// frames, and runs only the frames the test grants. The test loads one of
// the desktop's scripts into the game, which answers with each touch in
// turn on the canvas (page_script.h); the test sends it as a real touch and
// lets exactly one frame take it, as the desktop program does.
//
// Exported to the page, beside these:
//   _doctor_allow_frames(n)          the test grants n more frames (-1: no limit)
//   _doctor_time()                   game time in seconds
//   _doctor_frames()                 frames run so far
//   _doctor_script_load(text, file)  "" when the script reads, else the error naming its line
//   _doctor_script_next()            the next step of the loaded script, as JSON (page_script.h)
//   _doctor_frame_quads()            the quads of the scene on show, as JSON (frame_quads.h)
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
