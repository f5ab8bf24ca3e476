// Whole asset files through SDL_RWops.
#include "asset_files.h"

#include <algorithm>

#include <SDL2/SDL.h>

namespace doctor_android {

std::optional<std::string> AssetFiles::read(const std::string& name) {
    if (!engine::staysInsideFolder(name)) return std::nullopt;
    // A name starting with a slash is an asset too, not a file of the
    // device's.
    const std::string path =
        directory_.empty() ? name.substr(std::min(name.find_first_not_of('/'), name.size())) : directory_ + "/" + name;
    if (path.empty()) return std::nullopt;
    // A file outside the APK may be a FIFO or a link to an endless device:
    // read it like any other directory's.
    if (!directory_.empty()) return engine::readRegularFile(path);
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return std::nullopt;
    std::string bytes;
    const Sint64 size = SDL_RWsize(rw);
    // Directories report absurd sizes: reserve only what a real asset could be.
    if (size > 0 && size <= Sint64(engine::kMaxAssetBytes)) bytes.reserve(size_t(size));
    // Read to the end rather than trusting the size: compressed assets come
    // through a stream whose size may be unknown.
    char chunk[16384];
    for (;;) {
        const size_t got = SDL_RWread(rw, chunk, 1, sizeof chunk);
        if (got == 0) break;
        if (bytes.size() + got > engine::kMaxAssetBytes) {
            SDL_RWclose(rw);
            return std::nullopt;
        }
        bytes.append(chunk, got);
    }
    SDL_RWclose(rw);
    // A directory opens on some systems but reads nothing.
    if (bytes.empty() && size != 0) return std::nullopt;
    return bytes;
}

}  // namespace doctor_android
