/*
 * Works out the key a user name is compared by, and turns away names that could pass for another.
 * Neither function calls the other, so a caller needs both. The character set and the spoof
 * checker are built on first use and then shared; an ICU failure in either function throws
 * std::runtime_error.
 */
#include "server/account_names.h"

#include <unicode/normalizer2.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>

#include <memory>
#include <stdexcept>

namespace vandrell {
namespace {

void Require(UErrorCode status) {
    if (U_FAILURE(status)) throw std::runtime_error(u_errorName(status));
}

/// Format characters include the zero-width ones, the soft hyphen, the byte-order mark and the
/// marks that turn text right to left.
const icu::UnicodeSet& Unseen() {
    static const icu::UnicodeSet set = [] {
        UErrorCode status = U_ZERO_ERROR;
        // The difference applies to the whole union before it. The space is escaped because ICU
        // skips a bare one in a pattern.
        icu::UnicodeSet made(u"[[:Cc:][:Cf:][:Z:][:Default_Ignorable_Code_Point:]-[\\u0020]]",
                             status);
        Require(status);
        made.freeze();
        return made;
    }();
    return set;
}

/// Checking is safe on any thread once it is set up.
const USpoofChecker& Checker() {
    static const std::unique_ptr<USpoofChecker, void (*)(USpoofChecker*)> checker = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<USpoofChecker, void (*)(USpoofChecker*)> made(uspoof_open(&status),
                                                                      &uspoof_close);
        uspoof_setChecks(made.get(), USPOOF_RESTRICTION_LEVEL | USPOOF_MIXED_NUMBERS, &status);
        uspoof_setRestrictionLevel(made.get(), USPOOF_HIGHLY_RESTRICTIVE);
        // ICU calls do nothing once status holds a failure, so one look covers opening and setting
        // up.
        Require(status);
        return made;
    }();
    return *checker;
}

}  // namespace

std::string NameKey(std::string_view name) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* fold = icu::Normalizer2::getNFKCCasefoldInstance(status);
    Require(status);
    // This folding also drops ignorable characters: "a", U+200B, "b" gets the key "ab".
    const icu::UnicodeString folded = fold->normalize(
        icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), name.size())), status);
    Require(status);
    std::string key;
    return folded.toUTF8String(key);
}

std::string_view NameLooksAlike(std::string_view name) {
    const auto size = static_cast<std::int32_t>(name.size());
    // The span stops at the first unseen character: for that same name it is 1 of 5 bytes. An
    // empty name passes, 0 being 0.
    if (Unseen().spanUTF8(name.data(), size, USET_SPAN_NOT_CONTAINED) != size) {
        return "The user name holds an invisible character or an unusual space.";
    }
    UErrorCode status = U_ZERO_ERROR;
    const std::int32_t failed = uspoof_checkUTF8(&Checker(), name.data(), size, nullptr, &status);
    Require(status);
    if (failed != 0) return "The user name mixes scripts or kinds of digits.";
    return "";
}

}  // namespace vandrell
