// Where asset files come from: a directory on the desktop, the APK's assets on
// Android. Names are bare file names as the game writes them.
//
//   engine::DirectoryFiles files("Resources");
//   std::optional<std::string> plist = files.read("bg.plist");
//
// Only regular files of at most kMaxAssetBytes are read: a FIFO would block
// the read for ever and a link to an endless device would fill the memory,
// so they count as missing, like a file that is not there. Names come from
// data files too (a particle description names its texture): a name that
// would leave the folder (a `..` part) reads as missing, and one starting
// with a slash is read inside the folder like any other.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

// Far above the largest asset the game ships (under 1 MB).
inline constexpr std::size_t kMaxAssetBytes = std::size_t(64) << 20;

class FileSource {
public:
    virtual ~FileSource() = default;
    // The whole file, or nothing when it is missing or unreadable.
    virtual std::optional<std::string> read(const std::string& name) = 0;
};

// The bytes of the regular file at `path` (links followed), or nothing when
// it is missing, unreadable, no regular file or longer than `maxBytes`.
std::optional<std::string> readRegularFile(const std::string& path, std::size_t maxBytes = kMaxAssetBytes);

// Whether `name` names a file inside the folder it is read from: not empty,
// no NUL, and no `..` between slashes.
bool staysInsideFolder(const std::string& name);

class DirectoryFiles : public FileSource {
public:
    explicit DirectoryFiles(std::string directory) : directory_(std::move(directory)) {}
    std::optional<std::string> read(const std::string& name) override;
    const std::string& directory() const { return directory_; }

private:
    std::string directory_;
};

}  // namespace engine
