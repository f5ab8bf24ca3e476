// Parsing of the desktop program's options.
#include "command_line.h"

#include <dirent.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "engine/log.h"

namespace desktop {
namespace {

// The whole of `text` as a number from lo to hi: no sign, no space, no
// wrapping past the integer's range.
bool wholeNumber(std::string_view text, int lo, int hi, int& out) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character that is no digit, so "12a" fails the end check, and
    // a number too large for int fails through ec. The minus is tested separately because "-0"
    // would otherwise pass as 0 where lo allows it. `out` is written only on success.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || text[0] == '-' || v < lo || v > hi) {
        return false;
    }
    out = v;
    return true;
}

bool frameSize(const std::string& text, int& w, int& h) {
    // Splits at the first x: "640x480" gives "640" and "480", while "640x480x2" leaves "480x2",
    // which is refused. The width may already be written when the height fails.
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    const std::string_view all(text);
    return wholeNumber(all.substr(0, x), 1, 16384, w) && wholeNumber(all.substr(x + 1), 1, 16384, h);
}

}  // namespace

std::string usage(const std::string& program) {
    return "usage: " + program +
           " [--size WxH] [--headless] [--script FILE] [--trace FILE|-]\n"
           "       [--demo] [--shots DIR] [--realtime] [--resources DIR] [--audio-channels N]\n";
}

// Fills `o` as it goes, so after a failure the options read earlier stay set. A repeated option
// with a value overrides the earlier one, and --help does not end the parsing: an unknown option
// after it still fails.
bool parseCommandLine(int argc, const char* const* argv, Options& o, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the following argument and advances the loop's own index, so that argument is not
        // parsed as an option. It is taken as it stands, even with a leading dash, which lets
        // --trace accept "-".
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
            // Locals keep a half-read size such as "640x0" out of the options.
            int w = 0, h = 0;
            if (!frameSize(v, w, h)) return fail("--size needs WxH with numbers from 1 to 16384, got '" + engine::cutForMessage(v) + "'");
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
            if (!wholeNumber(v, 1, 256, o.audioChannels)) return fail("--audio-channels needs a number from 1 to 256");
        } else {
            return fail("unknown option '" + engine::cutForMessage(a) + "'");
        }
    }
    // Checked after the loop so that the order of the two options does not matter.
    if (o.demo && !o.script.empty()) return fail("--demo and --script cannot be used together");
    return true;
}

bool checkResourceFolder(const std::string& dir, std::string* error) {
    // Opening the folder tests more than its existence: a plain file or a folder without read
    // permission fails too.
    DIR* d = ::opendir(dir.c_str());
    if (!d) {
        if (error) *error = "cannot read the resources folder " + engine::cutForMessage(dir) + ": " + std::strerror(errno);
        return false;
    }
    ::closedir(d);
    return true;
}

}  // namespace desktop
