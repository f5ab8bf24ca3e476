// Asset files from a directory, read only when they are regular files of a
// sane size and named inside it.
#include "engine/resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace engine {
namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::optional<std::string> readRegularFile(const std::string& path, std::size_t maxBytes) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that never comes;
    // the kind of file is then asked of what was opened, not of the name.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    if (st.st_size < 0 || std::size_t(st.st_size) > maxBytes) return std::nullopt;
    // One byte more than the size: the read that finds the end lands there,
    // and a file that grows while it is read is still cut off at the cap.
    std::string bytes(std::size_t(st.st_size) + 1, '\0');
    std::size_t have = 0;
    for (;;) {
        if (have == bytes.size()) {
            if (bytes.size() > maxBytes) return std::nullopt;
            bytes.resize(std::min(maxBytes + 1, bytes.size() + 65536));
        }
        const ssize_t got = ::read(fd.get(), &bytes[have], bytes.size() - have);
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (got == 0) break;
        have += std::size_t(got);
    }
    if (have > maxBytes) return std::nullopt;
    bytes.resize(have);
    return bytes;
}

bool staysInsideFolder(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos) return false;
    for (size_t from = 0; from <= name.size();) {
        const size_t slash = std::min(name.find('/', from), name.size());
        if (name.compare(from, slash - from, "..") == 0) return false;
        from = slash + 1;
    }
    return true;
}

std::optional<std::string> DirectoryFiles::read(const std::string& name) {
    if (!staysInsideFolder(name)) return std::nullopt;
    return readRegularFile(directory_ + "/" + name);
}

}  // namespace engine
