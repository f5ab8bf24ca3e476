// What every player of a script does the same way, whether it queues the
// touches itself (the desktop program) or hands them to a browser that sends
// them as real ones (the page): where a command's points are, which touch
// steps it makes, and the commands that only look at the game.
//
//   engine::Vec2 from, to;
//   if (!scripts::locateBoth(director, command, from, to, &why)) ... scripts::failure(script, command, why) ...
//   for (const engine::TouchStep& s : scripts::touchSteps(command, from, to, lastTouch))
//       ... one step a frame, at scripts::designToView(director, s.at) ...
#pragma once

#include <string>

#include "engine/director.h"
#include "engine/gesture.h"
#include "script.h"

namespace scripts {

// The design space scripts are written in: the one the application set on
// the view (768 x 1024 until it sets one).
engine::Size designSize(engine::Director& director);

// The design point of `p` now: the point itself, or the centre of the named
// node's box in the running scene plus the offset. False when the running
// scene has no such node.
bool locate(engine::Director& director, const ScriptPoint& p, engine::Vec2& design);

// Both points of a command, located now; false with the reason when a
// named node is not in the running scene.
[[nodiscard]] bool locateBoth(engine::Director& director, const ScriptCommand& command, engine::Vec2& from,
                              engine::Vec2& to, std::string* why);

// A command's failure as both players report it: the file, the line, why,
// and the line as written.
std::string failure(const Script& script, const ScriptCommand& command, const std::string& why);

// A design point in the view's space, where the director takes touches.
engine::Vec2 designToView(engine::Director& director, engine::Vec2 design);

// The touch steps of a touch command (tap, down, move, up, cancel, slide,
// drag, rub) from its located points; a cancel is where the finger last
// was. No steps for the other commands.
engine::TouchSteps touchSteps(const ScriptCommand& command, engine::Vec2 from, engine::Vec2 to, engine::Vec2 last);

// A wait is over once no more than this is left of it: a run of 1/60 s
// frames lands on the second, give or take rounding.
constexpr double kWaitRounding = 1e-6;
// The frames a wait of `seconds` lasts when every frame is `frame` seconds.
int waitFrames(double seconds, double frame = 1.0 / 60.0);

// `dump`: the running scene's nodes into the trace.
void dumpScene(engine::Director& director);

// `expect-scene`: true when the running scene is of class `expected`, else
// false with the reason.
[[nodiscard]] bool expectScene(engine::Director& director, const std::string& expected, std::string* why);

}  // namespace scripts
