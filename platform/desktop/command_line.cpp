// Parsing of the desktop program's options.
#include "command_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace desktop {

std::string usage(const std::string& program) {
    return "usage: " + program +
           " [--size WxH] [--headless] [--script FILE] [--trace FILE|-]\n"
           "       [--demo] [--shots DIR] [--realtime] [--resources DIR] [--audio-channels N]\n";
}

bool parseCommandLine(int argc, const char* const* argv, Options& o, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--realtime") {
            o.realtime = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--size") {
            if (!value(v)) return fail("--size needs WxH");
            int w = 0, h = 0;
            char x = 0, rest = 0;
            if (std::sscanf(v.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X') || w <= 0 ||
                h <= 0 || w > 16384 || h > 16384) {
                return fail("--size needs WxH with positive numbers, got '" + v + "'");
            }
            o.width = w;
            o.height = h;
        } else if (a == "--script") {
            if (!value(o.script)) return fail("--script needs a file");
        } else if (a == "--trace") {
            if (!value(o.trace)) return fail("--trace needs a file or -");
        } else if (a == "--shots") {
            if (!value(o.shots)) return fail("--shots needs a directory");
        } else if (a == "--resources") {
            if (!value(o.resources)) return fail("--resources needs a directory");
        } else if (a == "--audio-channels") {
            if (!value(v)) return fail("--audio-channels needs a number");
            char* end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            if (*end || n < 1 || n > 256) return fail("--audio-channels needs a number from 1 to 256");
            o.audioChannels = int(n);
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    if (o.demo && !o.script.empty()) return fail("--demo and --script cannot be used together");
    return true;
}

}  // namespace desktop
