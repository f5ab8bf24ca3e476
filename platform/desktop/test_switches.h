// Switches that only the tests and benchmarks set: the one place the desktop
// program reads them. A player never needs one, and without them the program
// behaves as shipped. (The browser page's one test hook is
// `globalThis.doctorTest`, described in platform/web/page_bridge.h.)
//
//   DOCTOR_DRAW_EVERY_FRAME=1  a headless run draws every frame, not only
//                              those of its screenshots: a test checks that
//                              skipping them changes nothing;
//   DOCTOR_SAY_PRESENTED=1     "presented" on standard output once the first
//                              frame is on show: the start-up benchmarks time
//                              the program to it.
//
//   const TestSwitches test = readTestSwitches();
//   loopOptions.drawEveryFrame = test.drawEveryFrame;
#pragma once

namespace desktop {

struct TestSwitches {
    bool drawEveryFrame = false;
    bool sayPresented = false;
};

// The switches as the environment sets them ("1" turns one on).
TestSwitches readTestSwitches();

}  // namespace desktop
