// Writes trace events as JSON lines to a file or standard output ("-").
// Lines are flushed as they come, so a crash keeps what led up to it.
//
//   desktop::TraceWriter writer;
//   if (!writer.open("trace.jsonl", &error)) ...;
//   director.trace().addSink([&](const engine::TraceEvent& e) { writer.write(e); });
#pragma once

#include <cstdio>
#include <string>

#include "engine/trace.h"

namespace desktop {

class TraceWriter {
public:
    TraceWriter() = default;
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    [[nodiscard]] bool open(const std::string& path, std::string* error);
    void write(const engine::TraceEvent& e);
    // Flushes and closes; false, with the reason, when any line or the
    // close failed (a full disk), so the run does not pass for complete.
    [[nodiscard]] bool close(std::string* error);

private:
    FILE* out_ = nullptr;
    bool owned_ = false;
    int writeErrno_ = 0;  // the first failed write's errno
    std::string path_;
};

}  // namespace desktop
