// Asset files through SDL_RWops: on Android a relative name is read from the
// APK's assets (std::ifstream cannot see them); elsewhere from `directory`.
// Names stay inside either: one that steps out (`..`) reads as missing, one
// starting with a slash is an asset like the others.
//
//   doctor_android::AssetFiles files("");       // the APK's assets
//   std::optional<std::string> plist = files.read("bg.plist");
#pragma once

#include <optional>
#include <string>

#include "engine/resources.h"

namespace doctor_android {

class AssetFiles : public engine::FileSource {
public:
    explicit AssetFiles(std::string directory = "") : directory_(std::move(directory)) {}
    std::optional<std::string> read(const std::string& name) override;

private:
    std::string directory_;
};

}  // namespace doctor_android
