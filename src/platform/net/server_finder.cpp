#include "platform/net/server_finder.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace vandrell {

std::optional<Endpoint> Endpoint::Parse(std::string_view text) {
    const std::size_t colon = text.find(':');
    Endpoint endpoint{std::string(text.substr(0, colon)), kDefaultServerPort};
    const auto fitsHost = [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '-' || c == '_';
    };
    if (endpoint.host.empty() || !std::ranges::all_of(endpoint.host, fitsHost)) return std::nullopt;
    if (endpoint.host == "localhost") endpoint.host = kLoopbackHost;
    if (colon == std::string_view::npos) return endpoint;

    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data() + colon + 1, end, endpoint.port);
    if (error != std::errc() || stop != end) return std::nullopt;
    return endpoint;
}

bool Endpoint::IsLoopback() const {
    in_addr number{};
    return inet_pton(AF_INET, host.c_str(), &number) == 1 &&
           ntohl(number.s_addr) >> IN_CLASSA_NSHIFT == IN_LOOPBACKNET;
}

std::optional<Endpoint> ServerFinder::Find() {
    if (!settings_.address.empty()) return Endpoint::Parse(settings_.address);

    // Trying to take the port is the test for whether anyone else serves it, and leaves no gap
    // in which two games could both find it free.
    const Endpoint local{std::string(kLoopbackHost), settings_.localPort};
    const std::lock_guard lock(mutex_);
    if (!hosted_ && settings_.host) hosted_ = settings_.host(local, settings_.dataFolder);
    return local;
}

}  // namespace vandrell
