#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vandrell {

/// The full path of one of the game's own files, such as "sprites/Coin.svg".
std::string AssetPath(std::string_view name);
/// The whole of a file, or nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::string& path);

}  // namespace vandrell
