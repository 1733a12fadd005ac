#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/service.h"

namespace vandrell {

/// Hands web links and mail to the system's browser or mail program.
class Opener final : public Service {
public:
    /// Opens a checked and encoded URL, and says whether it could. While there is none, as in
    /// tools and tests, URLs are only logged.
    std::function<bool(const std::string& url)> launch;

    /// Takes only http, https and mailto; characters that a URL may not hold are encoded.
    void Open(std::string_view url) const;
};

}  // namespace vandrell
