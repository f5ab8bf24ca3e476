// JSON-lines trace output.
#include "trace_writer.h"

#include <cerrno>
#include <cstring>

namespace desktop {

TraceWriter::~TraceWriter() {
    if (!out_) return;
    std::fflush(out_);
    if (owned_) std::fclose(out_);
}

bool TraceWriter::open(const std::string& path, std::string* error) {
    if (path == "-") {
        out_ = stdout;
        owned_ = false;
        return true;
    }
    out_ = std::fopen(path.c_str(), "w");
    if (!out_) {
        if (error) *error = path + ": " + std::strerror(errno);
        return false;
    }
    owned_ = true;
    return true;
}

void TraceWriter::write(const engine::TraceEvent& e) {
    if (!out_) return;
    const std::string line = e.toJson();
    std::fwrite(line.data(), 1, line.size(), out_);
    std::fputc('\n', out_);
    std::fflush(out_);
}

}  // namespace desktop
