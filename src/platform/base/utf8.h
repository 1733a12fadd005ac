/*
 * Splits text at each byte that does not continue a character; the pieces are views into the
 * caller's text, which must outlive them.
 */
#pragma once

#include <string_view>
#include <vector>

namespace vandrell {

/// A UTF-8 text cut into its characters.
inline std::vector<std::string_view> Characters(std::string_view text) {
    const auto continues = [](char byte) { return (byte & 0xc0) == 0x80; };
    std::vector<std::string_view> characters;
    for (std::size_t first = 0, end = 0; first < text.size(); first = end) {
        // Taking one byte unconditionally guarantees progress, even on a stray continuation byte.
        end = first + 1;
        while (end < text.size() && continues(text[end])) ++end;
        characters.push_back(text.substr(first, end - first));
    }
    return characters;
}

}  // namespace vandrell
