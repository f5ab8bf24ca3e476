// Debug log lines, printf-style, delivered to every registered sink.
//
//   engine::log("x==>%f,y==>%f", x, y);
//   auto id = engine::addLogSink([](const std::string& line) { lines.push_back(line); });
//   engine::removeLogSink(id);
//
// Lines go to standard error too unless quieted with setLogToStderr(false).
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

using LogSink = std::function<void(const std::string& line)>;

#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
void log(const char* format, ...);

// printf-style formatting into a std::string.
#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
std::string format(const char* format, ...);

// `text` as a message quotes it: whole up to `most` bytes, otherwise its
// start and how long it was ("abc... (cut, 10485760 bytes in all)"). Names
// and tokens come from data files and command lines and may be megabytes.
inline constexpr std::size_t kMostQuoted = 200;
std::string cutForMessage(const std::string& text, std::size_t most = kMostQuoted);

int addLogSink(LogSink sink);
void removeLogSink(int id);
void setLogToStderr(bool on);

}  // namespace engine
