#pragma once

#include <cstddef>

/// The accounts service's two requests. Both are a POST of a JSON object, and both answer with
/// one: {"error"} on failure.
namespace vandrell::accounts_api {

/// Takes {"name", "password", "email"}, and answers 201.
inline constexpr const char* kCreatePath = "/accounts";
/// Takes {"name", "password"}, and answers 200 with {"name", "email"}.
inline constexpr const char* kLogInPath = "/login";

inline constexpr const char* kContentType = "application/json";
inline constexpr std::size_t kMaxBodyBytes = 4096;

/// The error of a 503: the server has more to do than it can answer in time.
inline constexpr const char* kBusy = "The server is busy. Try again in a moment.";

}  // namespace vandrell::accounts_api
