// Script parsing: every error names the file and the line.
#include "script.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "engine/log.h"
#include "engine/resources.h"

namespace scripts {
namespace {

using Kind = ScriptCommand::Kind;

// Beyond these a wait would not end in a test's lifetime (1e300 s never
// ends at all: a frame's 1/60 s does not change it) and a point would
// reach the game as infinity; the game parks its markers at 10000.
constexpr int kLongestWait = 3600;
constexpr int kFarthestPoint = 100000;
const std::string kWithinReach = "each from -" + std::to_string(kFarthestPoint) + " to " + std::to_string(kFarthestPoint);

// strtod also reads "inf" and "nan" and turns 1e999 into infinity, so isfinite refuses all three.
// A token with something after the number, such as "12x", fails because `end` stops at the x.
// `out` may be written even when the result is false.
bool number(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // To the token's end: a NUL inside it ends the C string, not the number.
    return end == s.c_str() + s.size() && std::isfinite(out);
}

// Both limits are included: 100000 and -100000 pass. Offsets go through here as well as plain
// coordinates.
bool coordinate(const std::string& s, double& out) { return number(s, out) && std::fabs(out) <= kFarthestPoint; }

bool integer(const std::string& s, int& out) {
    double d = 0;
    // The value is read as a double, so "20", "20.0" and "2e1" all give 20, while "2.5" and "0"
    // are refused. The upper bound is tested before the cast below, which keeps the conversion to
    // int in range.
    if (!number(s, d) || d != std::floor(d) || d < 1 || d > 100000) return false;
    out = int(d);
    return true;
}

// Reads a point at tokens[i]: "X Y" or "@name[+DX,DY]".
bool point(const std::vector<std::string>& t, size_t& i, ScriptPoint& p, std::string& why) {
    // On success `i` moves past the tokens used, one for @name and two for X Y, so the caller can
    // read the next argument from there. On failure it stays where it was.
    if (i >= t.size()) {
        why = "a point is missing";
        return false;
    }
    const std::string& s = t[i];
    // Tokens come from a whitespace split and are never empty, so s[0] is a real character.
    if (s[0] == '@') {
        std::string name = s.substr(1);
        p.at = {};
        // For "@pad+100,0" the name becomes "pad" and the offset text "100,0", split at its comma
        // into 100 and 0. The first plus decides, so a node whose name holds a '+' cannot be
        // reached. A negative offset keeps the plus: "@pad+-20,5"; without it, "pad-20,5" would be
        // taken as the name.
        const size_t plus = name.find('+');
        if (plus != std::string::npos) {
            const std::string off = name.substr(plus + 1);
            name = name.substr(0, plus);
            const size_t comma = off.find(',');
            double dx = 0, dy = 0;
            if (comma == std::string::npos || !coordinate(off.substr(0, comma), dx) ||
                !coordinate(off.substr(comma + 1), dy)) {
                why = "bad offset in '" + engine::cutForMessage(s) + "' (want @name+DX,DY, " + kWithinReach + ")";
                return false;
            }
            p.at = {float(dx), float(dy)};
        }
        // Tested after the offset is cut off, so "@+5,5" is refused as well as a bare "@".
        if (name.empty()) {
            why = "'@' needs a node name";
            return false;
        }
        p.name = name;
        ++i;
        return true;
    }
    double x = 0, y = 0;
    // The size test comes first, so "tap 5" is reported as a bad point instead of reading past the
    // last token.
    if (i + 1 >= t.size() || !coordinate(t[i], x) || !coordinate(t[i + 1], y)) {
        why = "bad point at '" + engine::cutForMessage(s) + "' (want X Y, " + kWithinReach + ", or @name)";
        return false;
    }
    // The empty name is what tells locate() that `at` is the point itself.
    p.name.clear();
    p.at = {float(x), float(y)};
    i += 2;
    return true;
}

bool parseLine(const std::vector<std::string>& t, ScriptCommand& c, std::string& why) {
    static const std::map<std::string, Kind> kinds = {
        {"wait", Kind::Wait},         {"tap", Kind::Tap},       {"down", Kind::Down},
        {"move", Kind::Move},         {"up", Kind::Up},         {"cancel", Kind::Cancel},
        {"slide", Kind::Slide},       {"drag", Kind::Drag},     {"rub", Kind::Rub},
        {"background", Kind::Background}, {"foreground", Kind::Foreground}, {"shot", Kind::Shot},
        {"dump", Kind::Dump},         {"expect-scene", Kind::ExpectScene}};
    // t[0] exists because parseScript skips lines without words.
    auto it = kinds.find(t[0]);
    if (it == kinds.end()) {
        why = "unknown command '" + engine::cutForMessage(t[0]) + "'";
        return false;
    }
    c.kind = it->second;
    // `i` is the next unread token. Kinds that break out of the switch share the leftover check at
    // the end; wait, shot and expect-scene check their exact token count and return at once.
    size_t i = 1;
    switch (c.kind) {
    case Kind::Wait:
        if (t.size() != 2 || !number(t[1], c.seconds) || c.seconds < 0 || c.seconds > kLongestWait) {
            why = "wait needs SECONDS (a number from 0 to " + std::to_string(kLongestWait) + ")";
            return false;
        }
        return true;
    case Kind::Tap:
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
        if (!point(t, i, c.from, why)) return false;
        break;
    case Kind::Slide:
    case Kind::Drag:
    case Kind::Rub:
        // Each call starts where the one before stopped. In "drag @pad @pad+100,0 10" `i` goes
        // from 1 to 2 to 3, which leaves "10" as the move count.
        if (!point(t, i, c.from, why) || !point(t, i, c.to, why)) return false;
        // Without a count, slide and drag keep the default of ScriptCommand::moves, 20; rub has to
        // name one.
        if (i < t.size()) {
            if (!integer(t[i], c.moves)) {
                why = "MOVES must be a whole number of 1 or more, got '" + engine::cutForMessage(t[i]) + "'";
                return false;
            }
            ++i;
        } else if (c.kind == Kind::Rub) {
            why = "rub needs P1 P2 MOVES";
            return false;
        }
        break;
    case Kind::Shot:
    case Kind::ExpectScene:
        if (t.size() != 2) {
            why = t[0] + (c.kind == Kind::Shot ? " needs a file name" : " needs a scene name");
            return false;
        }
        c.arg = t[1];
        return true;
    // These take no arguments: `i` is still 1, so one extra word is an error below.
    case Kind::Cancel:
    case Kind::Background:
    case Kind::Foreground:
    case Kind::Dump: break;
    }
    if (i != t.size()) {
        why = "unexpected '" + engine::cutForMessage(t[i]) + "' after " + t[0];
        return false;
    }
    return true;
}

}  // namespace

// Parsing stops at the first bad line and returns no commands at all. Text with only blank lines
// and comments gives a valid, empty script.
std::optional<Script> parseScript(const std::string& text, const std::string& file, std::string* error) {
    Script s;
    s.file = file;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so the number matches the line in
        // the file.
        ++line;
        // A '#' cuts the line wherever it stands, even inside a word, so no name or path can hold
        // one. Without one, find gives npos and the whole line stays.
        std::string body = raw.substr(0, raw.find('#'));
        std::istringstream words(body);
        std::vector<std::string> t;
        for (std::string w; words >> w;) t.push_back(w);
        if (t.empty()) continue;
        ScriptCommand c;
        c.line = line;
        // At least one word was found, so the search for a non-blank character succeeds. The text
        // kept for messages has lost its comment and outer blanks, including the '\r' of a CRLF
        // file.
        c.text = body.substr(body.find_first_not_of(" \t"));
        while (!c.text.empty() && (c.text.back() == ' ' || c.text.back() == '\t' || c.text.back() == '\r')) c.text.pop_back();
        std::string why;
        if (!parseLine(t, c, why)) {
            if (error) *error = file + ":" + std::to_string(line) + ": " + why;
            return std::nullopt;
        }
        s.commands.push_back(std::move(c));
    }
    return s;
}

std::optional<Script> loadScript(const std::string& path, std::string* error) {
    // A folder opens as a stream that reads nothing, and a FIFO never ends.
    const std::optional<std::string> text = engine::readRegularFile(path);
    if (!text) {
        if (error) *error = "cannot read the script " + engine::cutForMessage(path);
        return std::nullopt;
    }
    // The path doubles as the script's name, so it leads every parse error and later failure
    // message.
    return parseScript(*text, path, error);
}

}  // namespace scripts
