/*
 * Checks a URL's scheme, encodes the characters a URL may not hold, and passes the result to
 * `launch`, or to the log while that is empty. The encoded form is what gets logged, refused URLs
 * included.
 */
#include "platform/outside/opener.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/base/log.h"

namespace vandrell {
namespace {

constexpr std::array<std::string_view, 3> kSchemes{"http://", "https://", "mailto:"};
// Besides letters and digits (RFC 3986).
constexpr std::string_view kPlainMarks = "-._~:/?#[]@!$&'()*+,;=";

bool HasScheme(std::string_view url, std::string_view scheme) {
    return std::ranges::equal(url.substr(0, scheme.size()), scheme, {},
                              [](unsigned char each) { return std::tolower(each); });
}

// Lets Encoded leave existing escapes alone: "%20" stays, while the "%" of "50%" becomes "%25".
bool BeginsWithEscape(std::string_view text) {
    const auto hex = [](unsigned char each) { return std::isxdigit(each) != 0; };
    return text.size() >= 3 && text[0] == '%' && hex(text[1]) && hex(text[2]);
}

std::string Encoded(std::string_view url) {
    std::string encoded;
    for (std::size_t i = 0; i < url.size(); ++i) {
        const auto byte = static_cast<unsigned char>(url[i]);
        // The bound of 0x80 has each byte of a UTF-8 character escaped whatever the locale: "é"
        // becomes "%C3%A9".
        const bool plain = (byte < 0x80 && std::isalnum(byte)) ||
                           kPlainMarks.find(url[i]) != std::string_view::npos ||
                           BeginsWithEscape(url.substr(i));
        encoded += plain ? std::string(1, url[i]) : fmt::format("%{:02X}", byte);
    }
    return encoded;
}

}  // namespace

void Opener::Open(std::string_view url) const {
    const std::string encoded = Encoded(url);
    if (std::ranges::none_of(kSchemes, [&](auto scheme) { return HasScheme(url, scheme); })) {
        log::Error("Will not open \"{}\": it is no http, https or mailto address", encoded);
    } else if (!launch) {
        log::Info("Open {}", encoded);
    } else if (!launch(encoded)) {
        log::Error("Cannot open {}", encoded);
    }
}

}  // namespace vandrell
