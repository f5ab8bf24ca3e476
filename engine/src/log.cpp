// Debug log lines: printf-style formatting fanned out to sinks.
#include "engine/log.h"

#include <cstdarg>
#include <cstdio>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Sinks {
    std::vector<std::pair<int, LogSink>> sinks;
    int next = 1;
    bool toStderr = true;
};

Sinks& sinks() {
    static Sinks s;
    return s;
}

std::string vformat(const char* fmt, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n <= 0) return {};
    std::string out(size_t(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), fmt, args);
    out.resize(size_t(n));
    return out;
}

}  // namespace

std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string s = vformat(fmt, args);
    va_end(args);
    return s;
}

std::string cutForMessage(const std::string& text, std::size_t most) {
    if (text.size() <= most) return text;
    // Not inside a UTF-8 sequence: back to the byte that starts one.
    std::size_t end = most;
    for (int back = 0; back < 3 && end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80; ++back) --end;
    return text.substr(0, end) + "... (cut, " + std::to_string(text.size()) + " bytes in all)";
}

void log(const char* fmt, ...) {
    // Most lines fit this buffer: a line nobody but standard error reads
    // then costs no allocation (a touch logs one).
    char shortLine[256];
    va_list args;
    va_start(args, fmt);
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(shortLine, sizeof shortLine, fmt, copy);
    va_end(copy);
    std::string longLine;
    if (n < 0) shortLine[0] = '\0';
    if (n >= int(sizeof shortLine)) longLine = vformat(fmt, args);
    va_end(args);
    const char* text = longLine.empty() ? shortLine : longLine.c_str();
    Sinks& s = sinks();
    if (s.toStderr) std::fprintf(stderr, "%s\n", text);
    if (s.sinks.empty()) return;
    const std::string line = longLine.empty() ? std::string(shortLine, size_t(n > 0 ? n : 0)) : std::move(longLine);
    // A sink may add or remove sinks; walk a copy.
    const auto current = s.sinks;
    for (const auto& [id, sink] : current) sink(line);
}

int addLogSink(LogSink sink) {
    Sinks& s = sinks();
    s.sinks.emplace_back(s.next, std::move(sink));
    return s.next++;
}

void removeLogSink(int id) {
    auto& v = sinks().sinks;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (it->first == id) {
            v.erase(it);
            return;
        }
    }
}

void setLogToStderr(bool on) { sinks().toStderr = on; }

}  // namespace engine
