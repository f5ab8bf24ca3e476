// The test-only switches, read from the environment.
#include "test_switches.h"

#include <SDL2/SDL_stdinc.h>

#include <string>

namespace desktop {

namespace {

bool isOne(const char* value) { return value && std::string(value) == "1"; }

}  // namespace

TestSwitches readTestSwitches() {
    TestSwitches s;
    s.drawEveryFrame = isOne(SDL_getenv("DOCTOR_DRAW_EVERY_FRAME"));
    s.sayPresented = isOne(SDL_getenv("DOCTOR_SAY_PRESENTED"));
    return s;
}

}  // namespace desktop
