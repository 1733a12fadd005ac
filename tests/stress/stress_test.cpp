// Attempts to break the whole game. They find most under the sanitizers. For other runs than the
// usual ones: stress_tests --gtest_random_seed=N
#include <gmock/gmock.h>

#include <climits>
#include <filesystem>
#include <regex>
#include <sstream>

#include "core/keys.h"
#include "core/progress.h"
#include "frontend/store.h"
#include "platform/base/assets.h"
#include "playtest/campaign.h"
#include "scenes/catalog.h"
#include "stress/monkey.h"

namespace vandrell {
namespace {

constexpr int kSecond = 60, kMinute = 60 * kSecond;  // Frames.

/// A source file, or all the files below a folder.
std::string Source(const std::string& path) {
    // An empty path leaves the source folder itself, so Source("") returns the whole tree.
    const std::filesystem::path place = VANDRELL_SOURCE_FOLDER "/" + path;
    if (!is_directory(place)) return ReadFile(place).value();
    std::string all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(place)) {
        if (entry.is_regular_file()) all += ReadFile(entry.path()).value();
    }
    return all;
}

/// Every key that the game stores.
std::vector<std::string> AllKeys() {
    std::vector<std::string> keys;
    const std::string header = Source("core/keys.h");
    const std::regex quoted("\"(\\w+)\"");
    // Submatch 1 drops the quotes, so "MyCash" yields MyCash. The iterators point into `header`
    // and `quoted`, so both must be named variables that outlive the copy.
    std::copy(std::sregex_token_iterator(header.begin(), header.end(), quoted, 1), {},
              std::back_inserter(keys));
    for (const Level& level : playtest::CampaignLevels()) keys.push_back(level.StarKey());
    for (const StoreLine& line : kStoreLines) {
        for (int tier = 1; tier <= kUpgradeTiers; ++tier) keys.push_back(line.upgrade.Key(tier));
    }
    for (int model = 1; model < kPoliceCarModels + kCivilianCarModels; ++model) {
        keys.insert(keys.end(), {key::OwnedCar(model), key::OwnedBike(model), key::OwnedBoat(model),
                                 key::OwnedHeli(model)});
    }
    return keys;
}

/// Every scene that is not a level, and one level of each kind.
std::vector<std::string> KindsOfScene() {
    std::vector<std::string> names;
    std::set<std::pair<Mode, Vehicle>> kinds;
    for (const Scene& scene : GameScenes()) {
        const std::optional<Level> level = FindLevel(scene.name);
        if (scene.name.ends_with("Introduction")) continue;  // It never loads twice.
        // For a level, `second` is true only when its pair of mode and vehicle is new, so a later
        // level with the same pair is left out. Other scenes skip the insertion.
        if (!level || kinds.emplace(level->mode, level->TheState().vehicle).second) {
            names.push_back(scene.name);
        }
    }
    return names;
}

// Nothing is asserted here, since Open() and Wait() fail the test themselves when the log holds a
// fault. One Monkey visits all the scenes, so progress carries over from each to the next.
TEST(EveryScene, LoadsAndRuns) {
    Monkey game;
    for (const Scene& scene : GameScenes()) {
        game.Open(scene.name);
        game.Wait(kSecond);
    }
}

TEST(EveryScene, OfAKindIsDrawn) {
    Monkey game;
    for (const std::string& scene : KindsOfScene()) {
        game.Open(scene);
        game.Wait(2);
        game.Draw();
    }
}

// What no scene or template holds is never run.
TEST(EveryBehaviour, HasAPlaceInAScene) {
    const std::string scenes = Source("scenes");
    const std::regex declaration(R"(^class (\w+) final : public (Net)?Behaviour)");
    int found = 0;
    std::istringstream lines(Source(""));
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (!line.starts_with("class") || !std::regex_search(line, match, declaration)) continue;
        ++found;
        EXPECT_NE(scenes.find(match[1]), scenes.npos) << match[1];
    }
    // Should the pattern stop matching the declarations, the loop would check nothing and pass but
    // for this line.
    EXPECT_GT(found, 0);
}

class RandomInput : public testing::TestWithParam<std::string> {};

// Only time spent in the scene itself counts towards the 36,000 frames, and one act uses up at
// most 1,800 of them. RunRiotIn() looks for a way out only by chance, hence the certain try at the
// end.
TEST_P(RandomInput, BreaksNothing) {
    Monkey monkey({{"MyCash", 5'000'000}, {"Weapon02", 50}, {"Weapon03", 50}});
    monkey.RunRiotIn(GetParam(), 10 * kMinute);
    monkey.ExpectAWayOut();
}

// Google Test wants these names unique and made of letters, digits and underscores. Monkey's seed
// depends on the full test name, so renaming a scene changes its random run.
INSTANTIATE_TEST_SUITE_P(, RandomInput, testing::ValuesIn(KindsOfScene()),
                         [](const auto& each) { return each.param; });

struct WildValue {
    const char* name;
    Prefs::Value value;
};

class WildSave : public testing::TestWithParam<WildValue> {};

TEST_P(WildSave, BreaksNothing) {
    Prefs::Values saved;
    for (const std::string& key : AllKeys()) saved[key] = GetParam().value;
    // MyCash comes from the header's text, so this stops the test if AllKeys() no longer finds the
    // quoted keys and only the computed ones are left.
    ASSERT_TRUE(saved.contains(key::MyCash));
    Monkey monkey(saved);
    for (const std::string& scene : KindsOfScene()) {
        monkey.RunRiotIn(scene, FindLevel(scene) ? kMinute : 5 * kSecond);
    }
}

// At the ends of int, adding 1 to the highest or negating the lowest overflows. The text holds
// placeholders of both fmt and printf, and CashIn() counts it as 0.
INSTANTIATE_TEST_SUITE_P(, WildSave,
                         testing::Values(WildValue{"Lowest", INT_MIN}, WildValue{"Negative", -1},
                                         WildValue{"Zero", 0}, WildValue{"Highest", INT_MAX},
                                         WildValue{"Text", "{} %n"}),
                         [](const auto& each) { return each.param.name; });

}  // namespace
}  // namespace vandrell
