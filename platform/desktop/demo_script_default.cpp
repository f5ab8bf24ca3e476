// The demo script of the engine demo scene: touch everything once.
#include "demo_script.h"

std::string demoScript() {
    return "wait 0.5\n"
           "tap @pad\n"
           "drag @pad @pad+100,0 10\n"
           "tap @soundButton\n"
           "wait 0.5\n"
           "tap @fadeButton\n"
           "wait 0.5\n"
           "wait 0.6\n"
           "expect-scene EngineDemo\n"
           "dump\n";
}
