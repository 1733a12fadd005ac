#pragma once

#include <set>
#include <string>

#include "platform/base/random.h"
#include "platform/base/temp_folder.h"
#include "platform/prefs/prefs.h"
#include "playtest/session.h"

namespace vandrell {

/// The whole game under a player who touches, types, resizes and looks away at random. Any error
/// in the log and any loss of progress fails the running test.
class Monkey {
public:
    /// Its seed comes from the test's name and from --gtest_random_seed.
    explicit Monkey(const Prefs::Values& saved = {});

    /// Starts in that scene as the front end would have.
    void Open(const std::string& scene);
    /// For that many frames of game time, coming back whenever it has strayed for a while.
    void RunRiotIn(const std::string& scene, int frames);
    void Wait(int frames);
    void Draw();
    /// Calms down, and fails the test unless the buttons on show lead to a working menu.
    void ExpectAWayOut();

    const std::string& Scene() const { return world_.SceneName(); }

private:
    void Act();
    void PressButtons(int fingers);
    void Stroke();
    void Drive();
    void Idle();
    void LetGo();
    Vec2 AnyPixel();
    std::vector<Vec2> ButtonsInReach(std::string_view handler = {}) const;
    template <class Range>
    const auto& OneOf(const Range& range) {
        return range[chance_.Int(0, static_cast<int>(std::size(range)))];
    }

    void CheckLog();
    void CheckProgress();
    void Complain(const std::string& fault);

    std::uint64_t seed_;
    Random chance_;
    TempFolder folder_;
    playtest::Session session_;
    World& world_;
    Input& input_;
    Prefs::Values progress_;  ///< As last seen.
    std::set<std::string> complaints_;
};

}  // namespace vandrell
