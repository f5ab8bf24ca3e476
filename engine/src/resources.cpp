// Asset files from a directory.
#include "engine/resources.h"

#include <fstream>
#include <sstream>

namespace engine {

std::optional<std::string> DirectoryFiles::read(const std::string& name) {
    if (name.empty()) return std::nullopt;
    std::ifstream in(directory_ + "/" + name, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(ss).str();
}

}  // namespace engine
