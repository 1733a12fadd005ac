// What the save costs a frame, in a save as large as a whole campaign leaves it, with a second game
// on the same folder as a player with two windows has.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <fmt/core.h>

#include "platform/prefs/prefs.h"

namespace vandrell {
namespace {

/// A folder of its own holding a save of about as many keys as the campaign leaves, which both
/// games have read. A save `fromNothing` was begun by a game that found none while another game
/// was on the folder, which then never looked again, so that it keeps the keys set in it.
class TwoGames {
public:
    explicit TwoGames(bool fromNothing) {
        std::string name = (std::filesystem::temp_directory_path() / "prefs-XXXXXX").string();
        folder_ = mkdtemp(name.data());
        {
            std::optional<Prefs> gone;
            if (fromNothing) {
                gone.emplace(folder_);
                std::filesystem::remove(std::filesystem::path(folder_) / "progress.db");
            }
            Prefs start(folder_);
            for (int key = 0; key < 150; ++key) start.SetInt(fmt::format("Key{}", key), key);
            start.AddInt("MyCash", 1000);
            start.EndFrame();
        }
        one_.emplace(folder_);
        other_.emplace(folder_);
        one_->EndFrame();
        other_->EndFrame();
    }
    ~TwoGames() {
        one_.reset();
        other_.reset();
        std::filesystem::remove_all(folder_);
    }
    TwoGames(const TwoGames&) = delete;
    TwoGames& operator=(const TwoGames&) = delete;

    Prefs& One() { return *one_; }
    Prefs& Other() { return *other_; }

private:
    std::string folder_;
    std::optional<Prefs> one_, other_;
};

// A frame in which the game stores nothing: it only looks for the other game's commits.
void IdleFrame(benchmark::State& state) {
    TwoGames games(state.range(0) != 0);
    for (auto _ : state) games.One().EndFrame();
}
BENCHMARK(IdleFrame)->ArgName("from_nothing")->Arg(0)->Arg(1);

// A frame that pays in a sum, as a smash does.
void FrameWithASum(benchmark::State& state) {
    TwoGames games(state.range(0) != 0);
    for (auto _ : state) {
        games.One().AddInt("MyCash", 1);
        games.One().EndFrame();
    }
}
BENCHMARK(FrameWithASum)->ArgName("from_nothing")->Arg(0)->Arg(1);

// A frame that sets a key and pays in a sum, after the other game has committed, which it takes in.
void FrameAfterTheOtherGames(benchmark::State& state) {
    TwoGames games(state.range(0) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        games.Other().AddInt("MyCash", 1);
        games.Other().EndFrame();
        state.ResumeTiming();
        games.One().SetInt("Key7", static_cast<int>(state.iterations()));
        games.One().AddInt("MyCash", 1);
        games.One().EndFrame();
    }
}
BENCHMARK(FrameAfterTheOtherGames)->ArgName("from_nothing")->Arg(0)->Arg(1);

}  // namespace
}  // namespace vandrell

BENCHMARK_MAIN();
