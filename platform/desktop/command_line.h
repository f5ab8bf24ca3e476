// The desktop program's command line.
//
//   desktop::Options o;
//   std::string error;
//   if (!desktop::parseCommandLine(argc, argv, o, &error)) { fputs(error.c_str(), stderr); return 2; }
#pragma once

#include <string>

namespace desktop {

struct Options {
    int width = 576, height = 1024;
    bool headless = false;
    bool realtime = false;
    bool demo = false;
    bool help = false;
    std::string script;     // empty: none
    std::string trace;      // empty: none; "-": standard output
    std::string shots;      // empty: none
    std::string resources;  // empty: the program's default
    int audioChannels = 16;
};

[[nodiscard]] bool parseCommandLine(int argc, const char* const* argv, Options& out, std::string* error);
// False, with a message naming the folder, when `dir` cannot be listed: a
// run with every asset missing would look like a game without pictures.
[[nodiscard]] bool checkResourceFolder(const std::string& dir, std::string* error);
std::string usage(const std::string& program);

}  // namespace desktop
