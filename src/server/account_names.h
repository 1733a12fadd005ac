#pragma once

#include <string>
#include <string_view>

namespace vandrell {

/// What two user names are compared by: NFKC with a full case fold, so that "CAFÉ", "café" and a
/// "café" made of "e" and an accent are one name. `name` is UTF-8.
std::string NameKey(std::string_view name);

/// Why a new user name could be mistaken for another, or "" when it is fine: it holds a character
/// that cannot be seen or a space other than the plain one, or it mixes scripts, as a Latin name
/// with one Cyrillic letter does.
std::string_view NameLooksAlike(std::string_view name);

}  // namespace vandrell
