// The browser taking the GPU away and giving it back (WebGL's context lost
// and restored events, which the page hands on).
//
// While the context is away no frame runs: nothing could be drawn, and the
// game keeps its time, its timers and its touches where they stood. When it
// comes back, the frame that follows takes SDL's device reset, the engine's
// path that makes the renderer again and reloads every picture.
//
// Making the renderer again deletes SDL's old GL context, and Emscripten's GL
// library then drops every event handler on the canvas, SDL's touch and
// mouse handlers with them: that frame runs with the handlers kept.
//
//   void frame() {
//       if (web::contextLost()) return;
//       web::DeviceResetGuard guard;   // for the frame after a restore
//       loop->step();
//   }
//
// Exported to the page: _doctor_context_lost(), _doctor_context_restored().
#pragma once

namespace web {

bool contextLost();

// Around one frame: when the context came back since the last frame, the
// canvas keeps its event handlers through the frame's device reset.
class DeviceResetGuard {
public:
    DeviceResetGuard();
    ~DeviceResetGuard();
    DeviceResetGuard(const DeviceResetGuard&) = delete;
    DeviceResetGuard& operator=(const DeviceResetGuard&) = delete;

private:
    bool resetting_;
};

}  // namespace web
