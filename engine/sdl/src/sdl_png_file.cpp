// PNG encoding into memory through SDL2_image, and a checked file write.
#include "engine/sdl/sdl_png_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#include <SDL2/SDL_image.h>

#include "engine/log.h"

namespace engine::sdl {
namespace {

// SDL2_image ignores what its output stream's writes return: the stream
// keeps the bytes and remembers a failure itself.
struct MemoryOutput {
    std::string bytes;
    bool failed = false;
};

size_t appendToMemory(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<MemoryOutput*>(rw->hidden.unknown.data1);
    try {
        out->bytes.append(static_cast<const char*>(data), size * count);
    } catch (const std::exception&) {
        out->failed = true;
        return 0;
    }
    return count;
}

Sint64 noSize(SDL_RWops*) { return -1; }
Sint64 noSeek(SDL_RWops*, Sint64, int) { return -1; }
size_t noRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
int keepOpen(SDL_RWops*) { return 0; }

bool encodePng(SDL_Surface* surface, std::string& bytes, std::string& why) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        why = SDL_GetError();
        return false;
    }
    MemoryOutput out;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = noSize;
    rw->seek = noSeek;
    rw->read = noRead;
    rw->write = appendToMemory;
    rw->close = keepOpen;
    rw->hidden.unknown.data1 = &out;
    const bool encoded = IMG_SavePNG_RW(surface, rw, 0) == 0;
    SDL_FreeRW(rw);
    if (!encoded || out.failed || out.bytes.empty()) {
        why = encoded ? "out of memory" : IMG_GetError();
        return false;
    }
    bytes = std::move(out.bytes);
    return true;
}

bool writeWholeFile(const std::string& path, const std::string& bytes, std::string& why) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = n < 0 ? std::strerror(errno) : "nothing was written";
            ::close(fd);
            return false;
        }
        done += size_t(n);
    }
    // Some file systems report a full disk only when the file is closed.
    if (::close(fd) != 0) {
        why = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

bool savePngFile(SDL_Surface* surface, const std::string& path, std::string* error) {
    std::string bytes, why;
    if (!encodePng(surface, bytes, why)) {
        if (error) *error = "cannot encode " + engine::cutForMessage(path) + ": " + why;
        return false;
    }
    if (!writeWholeFile(path, bytes, why)) {
        if (error) *error = "cannot write " + engine::cutForMessage(path) + ": " + why;
        // A picture cut short must not pass for a screenshot later; a
        // device or a link in its place is left as it was.
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine::sdl
