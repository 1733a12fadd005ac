/*
 * Feeds addresses to an Opener whose launch step is replaced by a recorder, so nothing really
 * opens. An empty expected string means refusal.
 */
#include "platform/outside/opener.h"

#include <gtest/gtest.h>

#include "platform/base/log.h"

namespace vandrell {
namespace {

TEST(Opener, OnlyWebAndMailAddressesGetThroughAndTheyAreEncoded) {
    const struct {
        const char* asked;
        const char* opened;
    } cases[]{
        {"https://example.org/a?b=c&d#e", "https://example.org/a?b=c&d#e"},
        {"HTTP://example.org/a b/é", "HTTP://example.org/a%20b/%C3%A9"},
        {"http://example.org/%20/100%", "http://example.org/%20/100%25"},
        {"mailto:a@example.org?body=<b>\"`\n", "mailto:a@example.org?body=%3Cb%3E%22%60%0A"},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"--help http://example.org", ""},
        {"/bin/sh", ""},
        {"", ""},
    };
    // An escape already present, such as %20, stays as it is, while the lone % in "100%" becomes
    // %25.
    for (const auto& each : cases) {
        log::Recorder recorder;
        std::string opened;
        Opener opener;
        opener.launch = [&](const std::string& url) { return !(opened = url).empty(); };
        opener.Open(each.asked);
        EXPECT_EQ(opened, each.opened);
        // A refusal must leave exactly one log line, and a successful launch none.
        EXPECT_EQ(recorder.Take().size(), opened.empty() ? 1u : 0u) << each.asked;
    }
}

}  // namespace
}  // namespace vandrell
