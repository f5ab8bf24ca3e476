// Running another program from a benchmark: to its end, with variables added
// to the environment, and the peak of its resident memory read from its own
// memory map while it runs (the rusage a parent gets counts, from the spawn,
// the parent's own resident set as well).
//
//   double peak = 0;
//   bench::runProgram({DOCTOR_GAME, "--headless", "--demo"}, &peak, {"DOCTOR_DRAW_EVERY_FRAME=1"});
//
// A program that says what it is doing, a line at a time, can be measured
// piece by piece: its lines are read as they come, and the high-water mark
// read and started again between them.
//
//   bench::runProgramReading({DOCTOR_GAME, "--headless", "--trace", bench::kLinesPath, ...}, env,
//                            [](pid_t pid, const std::string& line) { ... bench::restartResidentPeak(pid); });
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace bench {

// False if the program cannot start or does not exit with 0. `env` holds
// NAME=VALUE entries that replace this process's own.
bool runProgram(std::vector<std::string> args, double* peakBytes = nullptr, const std::vector<std::string>& env = {});

// The file a program run by runProgramReading writes its lines to.
extern const char* const kLinesPath;

// Like runProgram, handing `onLine` each line the program writes to
// kLinesPath, as it arrives, with the program's id: the program runs on
// meanwhile, so what `onLine` reads of it is at most a few milliseconds late.
bool runProgramReading(std::vector<std::string> args, const std::vector<std::string>& env,
                       const std::function<void(pid_t, const std::string& line)>& onLine);

// The high-water mark of a running process's resident set in bytes, or -1.
double residentPeak(pid_t pid);

// Starts the process's high-water mark again from its resident set now;
// false if the kernel does not let us.
bool restartResidentPeak(pid_t pid);

}  // namespace bench
