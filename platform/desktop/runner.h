// The desktop program: command line, display, the SDL services, the
// application, and the frame loop with its script and trace.
//
//   int main(int argc, char** argv) {
//       return desktop::run(argc, argv, {"doctor-game", "/path/to/Resources"});
//   }
//
// Exit codes: 0 done, 1 the script failed, 2 bad command line, 3 no display.
#pragma once

#include <string>

namespace desktop {

struct ProgramInfo {
    std::string name;              // for messages and the window title
    std::string resourceDir;       // used unless --resources is given
};

int run(int argc, char** argv, const ProgramInfo& program);

}  // namespace desktop
