/*
 * Checks how a scene name becomes a level with its rates and star key, how stored stars open
 * levels and states, and which values the random draws can give. The stars that open things are
 * plain integers in Prefs, written under keys of the form that StarKey returns.
 */
#include "core/levels.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/prefs/prefs.h"

namespace vandrell {
namespace {

TEST(Levels, ASceneNameGivesItsRowAndStarKey) {
    // Scenes are numbered through the states, three to each: Scene21 is the third level of the
    // seventh state, hence MissouriLevel3Stars.
    const struct {
        const char* scene;
        int next, make, goal;
        const char* key;
    } cases[] = {
        {"Scene01", 1, 1, 100, "FloridaLevel1Stars"},
        {"Scene10", 4, 4, 150, "ColoradoLevel1Stars"},
        {"Scene21", 19, 5, 400, "MissouriLevel3Stars"},
        {"Scene45", 3, 5, 400, "HawaiiLevel3Stars"},
        {"PatrolScene05", 2, 3, 200, "CaliforniaLevel2StarsPatrolScene"},
        {"CrimeFightingScene08", 3, 4, 200, "TexasLevel2StarsCrimeFighting"},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.scene);
        const Level level = FindLevel(expected.scene).value();
        EXPECT_EQ(level.Row().NextCarRate, expected.next);
        EXPECT_EQ(level.Row().MakeCarRate, expected.make);
        EXPECT_EQ(level.Row().tripdistance, expected.goal);
        EXPECT_EQ(level.StarKey(), expected.key);
    }
    // Near matches are refused too: a number without its leading zero, a name with a suffix, a
    // number past the end.
    for (const char* other :
         {"Scene1", "Scene46", "Scene01Photon", "PatrolScene31", "CrimeFightingScene10", "Menu"}) {
        EXPECT_FALSE(FindLevel(other)) << other;
    }
}

TEST(Levels, AWinOpensWhatFollowsInItsOwnModeOnly) {
    Prefs prefs("");
    const State& california = *FindState("California");
    EXPECT_TRUE(IsStateOpen(prefs, *FindState("Florida"), Mode::RunAway));
    EXPECT_FALSE(IsLevelSelectable(prefs, {Mode::Pursuit, 2}));

    prefs.SetInt("FloridaLevel1Stars", 1);
    prefs.SetInt("FloridaLevel3StarsCrimeFighting", 2);
    EXPECT_TRUE(IsLevelSelectable(prefs, {Mode::Pursuit, 2}));
    // Level 3 waits for a star on level 2, which has none yet.
    EXPECT_FALSE(IsLevelSelectable(prefs, {Mode::Pursuit, 3}));
    EXPECT_TRUE(IsStateOpen(prefs, california, Mode::CrimeFighting));
    EXPECT_FALSE(IsStateOpen(prefs, california, Mode::Pursuit));
}

TEST(Levels, DrawsCoverTheirRangesAndStayInside) {
    Random chance(1);
    std::set<int> first, other;
    std::set<double> gaps;
    for (int i = 0; i < 500; ++i) {
        first.insert(DrawSuspectWait(1, chance));
        other.insert(DrawSuspectWait(19, chance));
        gaps.insert(DrawGap(4, chance));
    }
    EXPECT_EQ(first, (std::set{15, 16, 17, 18, 19}));
    EXPECT_EQ(other, (std::set{8, 9, 10, 11}));
    // The set is sorted, so its ends are the least and greatest gaps, which must lie within 66.00
    // to 66.10 and 70.90 to 71.00.
    EXPECT_NEAR(*gaps.begin(), 66.05, 0.05);
    EXPECT_NEAR(*gaps.rbegin(), 70.95, 0.05);
}

}  // namespace
}  // namespace vandrell
