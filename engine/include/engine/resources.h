// Where asset files come from: a directory on the desktop, the APK's assets on
// Android. Names are bare file names as the game writes them.
//
//   engine::DirectoryFiles files("Resources");
//   std::optional<std::string> plist = files.read("bg.plist");
#pragma once

#include <optional>
#include <string>

namespace engine {

class FileSource {
public:
    virtual ~FileSource() = default;
    // The whole file, or nothing when it is missing or unreadable.
    virtual std::optional<std::string> read(const std::string& name) = 0;
};

class DirectoryFiles : public FileSource {
public:
    explicit DirectoryFiles(std::string directory) : directory_(std::move(directory)) {}
    std::optional<std::string> read(const std::string& name) override;
    const std::string& directory() const { return directory_; }

private:
    std::string directory_;
};

}  // namespace engine
