// JSON-lines trace output.
#include "trace_writer.h"

#include <cerrno>
#include <cstring>

namespace desktop {

// A trace left open is closed here, where nobody is left to hear that it failed.
TraceWriter::~TraceWriter() { (void)close(nullptr); }

bool TraceWriter::open(const std::string& path, std::string* error) {
    path_ = path;
    // Standard output is borrowed: with owned_ false, close() flushes it but leaves it open for
    // whatever the program prints afterwards.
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
    const bool written = std::fwrite(line.data(), 1, line.size(), out_) == line.size() &&
                         std::fputc('\n', out_) != EOF && std::fflush(out_) == 0;
    // Only the first failure is kept, and later events are still tried. EIO stands in when errno
    // is 0, because a writeErrno_ of 0 means that nothing has failed.
    if (!written && writeErrno_ == 0) writeErrno_ = errno ? errno : EIO;
}

bool TraceWriter::close(std::string* error) {
    if (!out_) return true;
    if (std::fflush(out_) != 0 && writeErrno_ == 0) writeErrno_ = errno ? errno : EIO;
    // The file is closed even after a failed flush, so the handle does not leak. Clearing out_
    // next turns a second close(), such as the destructor's, into a no-op.
    if (owned_ && std::fclose(out_) != 0 && writeErrno_ == 0) writeErrno_ = errno ? errno : EIO;
    out_ = nullptr;
    if (writeErrno_ == 0) return true;
    if (error) *error = path_ + ": " + std::strerror(writeErrno_);
    return false;
}

}  // namespace desktop
