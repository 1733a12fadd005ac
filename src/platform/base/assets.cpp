#include "platform/base/assets.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vandrell {
namespace {

namespace fs = std::filesystem;

// Beside the program in a build folder; one level up from an installation's bin.
fs::path FindAssetFolder() {
    std::error_code ignored;
    const fs::path programs = fs::read_symlink("/proc/self/exe", ignored).parent_path();
    const fs::path beside = programs / "share/vandrell";
    return fs::is_directory(beside, ignored) ? beside : programs.parent_path() / "share/vandrell";
}

}  // namespace

std::string AssetPath(std::string_view name) {
    static const fs::path folder = FindAssetFolder();
    return folder / name;
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

}  // namespace vandrell
