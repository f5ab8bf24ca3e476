// Running another program from a benchmark: to its end, with variables added
// to the environment, and the peak of its resident memory read from its own
// memory map while it runs (the rusage a parent gets counts, from the spawn,
// the parent's own resident set as well).
//
//   double peak = 0;
//   bench::runProgram({DOCTOR_GAME, "--headless", "--demo"}, &peak, {"DOCTOR_DRAW_EVERY_FRAME=1"});
#pragma once

#include <string>
#include <vector>

namespace bench {

// False if the program cannot start or does not exit with 0. `env` holds
// NAME=VALUE entries that replace this process's own.
bool runProgram(std::vector<std::string> args, double* peakBytes = nullptr, const std::vector<std::string>& env = {});

}  // namespace bench
