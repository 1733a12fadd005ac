// How fast the game draws, plays and loads, and how much memory it holds, at 1280x720 with shadows.
// Each measurement runs in a process of its own, so that none finds another's caches warm.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <thread>

#include "core/keys.h"
#include "core/levels.h"
#include "core/messages.h"
#include "core/screens.h"
#include "platform/prefs/prefs.h"
#include "platform/window/window.h"
#include "playtest/autopilot.h"
#include "scenes/catalog.h"

namespace vandrell::playtest {
namespace {

using Figures = std::array<double, 4>;

constexpr int kSecond = 60;  // frames

class Stopwatch {
public:
    double Seconds() const { return std::chrono::duration<double>(Clock::now() - began_).count(); }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point began_ = Clock::now();
};

Figures Apart(const std::function<Figures()>& measure) {
    int ends[2];
    const pid_t child = pipe(ends) == 0 ? fork() : -1;
    if (child == 0) {
        const Figures figures = measure();
        _exit(write(ends[1], &figures, sizeof figures) < 0);
    }
    close(ends[1]);
    Figures figures{};
    const bool answered = child > 0 && read(ends[0], &figures, sizeof figures) == sizeof figures;
    close(ends[0]);
    waitpid(child, nullptr, 0);
    if (!answered) throw std::runtime_error("a measurement did not finish");
    return figures;
}

double ResidentMegabytes() {
    long size = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> size >> resident;
    return static_cast<double>(resident * sysconf(_SC_PAGESIZE)) / (1 << 20);
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

class Game : public Session {
public:
    Game() : Session(MakeGame({.online = false})) {
        TheWorld().Use<Prefs>().SetBool(key::FirstTime, true);
        TheWorld().Use<Prefs>().SetBool(key::FirstTimePatrol, true);
    }

    void Open(std::string_view scene) {
        PrepareToStartIn(TheWorld(), scene);
        TheWorld().OpenScene(scene);
        Forget();
    }
    DrawStats Draw() {
        const DrawStats stats = TheWindow().Draw(TheWorld());
        TheWindow().Present();
        return stats;
    }
    /// After a lull, which keeps the renderer at its best quality and so at its largest.
    void DrawStill() {
        std::this_thread::sleep_for(std::chrono::milliseconds(55));
        Draw();
    }
    /// Drops the session's records, which would otherwise count as the game's memory.
    void Forget() {
        TakeMessages();
        TakeLog();
    }
};

/// The frame of a level's first smash; in a level that has none, 40 s in.
int FirstSmash(const std::string& scene) {
    const Figures found = Apart([&] {
        Game game;
        game.Open(scene);
        while (game.TheAutopilot().Play(1) == Outcome::Playing) {
            const auto sent = game.TakeMessages();
            if (std::ranges::count(sent, msg::HitCar.name, &SentMessage::name) > 0) {
                return Figures{static_cast<double>(game.TheWorld().Frame())};
            }
        }
        return Figures{40 * kSecond};
    });
    return static_cast<int>(found[0]);
}

/// Twelve seconds of a chase, with its smash.
Figures Drawn(const std::string& scene) {
    constexpr int kFrames = 12 * kSecond;
    const int smash = FirstSmash(scene);
    return Apart([&] {
        Game game;
        game.Open(scene);
        game.TheWindow().WarmUp();
        game.TheAutopilot().Play(smash - 9 * kSecond);
        double total = 0, worst = 0, triangles = 0, smooth = 0;
        for (int frame = -kSecond; frame < kFrames; ++frame) {
            const Stopwatch watch;
            game.TheAutopilot().Play(1);
            const DrawStats stats = game.Draw();
            if (frame < 0) continue;
            const double seconds = watch.Seconds();
            total += seconds;
            worst = std::max(worst, seconds);
            triangles += stats.triangles;
            smooth += stats.smoothEdges;
        }
        return Figures{kFrames / total, worst * 1000, triangles / kFrames, smooth / kFrames};
    });
}

Figures Undrawn(const std::string& scene) {
    return Apart([&] {
        Game game;
        game.Open(scene);
        const Stopwatch watch;
        game.TheAutopilot().Play(120 * kSecond);
        return Figures{game.TheWorld().RealSeconds() / watch.Seconds()};
    });
}

/// From nothing to the first picture, and from there to the first picture of `scene`.
Figures Load(const std::string& scene) {
    return Apart([&] {
        const Stopwatch launch;
        Game game;
        game.Open(screen::Introduction);
        game.Draw();
        const double firstFrame = launch.Seconds();
        game.TheWindow().WarmUp();
        const Stopwatch load;
        game.Open(scene);
        game.Step();
        game.Draw();
        return Figures{firstFrame * 1000, load.Seconds() * 1000};
    });
}

/// Every scene once to fill the caches, then 200 loads more. Both counts are taken in the menu.
Figures MemoryOverLoads() {
    Game game;
    const SceneCatalog scenes = GameScenes();
    const auto show = [&](std::string_view scene) {
        game.Open(scene);
        game.Step(2);
        game.DrawStill();
    };
    // All but the first, the start-up screen, which the game passes only once.
    const auto visit = [&](std::size_t loads) {
        for (std::size_t i = 0; i < loads; ++i) show(scenes[i % (scenes.size() - 1) + 1].name);
        show(screen::Menu);
        return ResidentMegabytes();
    };
    show(screen::Introduction);
    game.TheWindow().WarmUp();
    const double before = visit(scenes.size());
    const double after = visit(200);
    return {before, after, PeakMegabytes()};
}

/// One level played on past its goal, drawn every ten seconds: half an hour to meet every kind of
/// traffic and scenery, then an hour more.
Figures MemoryOverAnHour() {
    constexpr std::string_view kLevel = "Scene31";
    Game game;
    game.Open(kLevel);
    game.TheWindow().WarmUp();
    const auto play = [&](int seconds) {
        for (int i = 0; i < seconds; i += 10) {
            const Outcome outcome = game.TheAutopilot().Play(10 * kSecond);
            if (outcome == Outcome::Won) game.Click(msg::ContinuePlaying.name);
            if (outcome == Outcome::Lost) game.Open(kLevel);
            game.DrawStill();
            game.Forget();
        }
        return ResidentMegabytes();
    };
    const double before = play(1800);
    const double after = play(3600);
    return {before, after, PeakMegabytes()};
}

void Add(const std::string& name, const std::vector<const char*>& figureNames,
         const std::function<Figures()>& measure) {
    const auto run = [=](benchmark::State& state) {
        Figures figures{};
        for (auto _ : state) figures = measure();
        for (std::size_t i = 0; i < figureNames.size(); ++i) {
            state.counters[figureNames[i]] = figures[i];
        }
    };
    benchmark::RegisterBenchmark(name.c_str(), run)->Iterations(1)->Unit(benchmark::kSecond);
}

void AddAll() {
    // The dusk level of each state, which has the lamps too, and one of each other mode.
    std::vector<Level> levels{{Mode::RunAway, 3}, {Mode::CrimeFighting, 3}};
    for (const State& state : States()) {
        levels.push_back(LevelOf(state, kLevelsPerState, Mode::Pursuit));
    }
    for (const Level& level : levels) {
        const std::string scene = level.SceneName();
        Add("Drawn/" + scene, {"fps", "worst_ms", "triangles", "smooth_share"},
            [=] { return Drawn(scene); });
    }
    for (const Level& level : levels) {
        const std::string scene = level.SceneName();
        Add("Undrawn/" + scene, {"times_real"}, [=] { return Undrawn(scene); });
    }
    for (const Scene& scene : GameScenes()) {
        Add("Load/" + scene.name, {"first_frame_ms", "load_ms"}, [=] { return Load(scene.name); });
    }
    const std::vector megabytes{"before_mb", "after_mb", "peak_mb"};
    Add("Memory/200Loads", megabytes, [] { return Apart(MemoryOverLoads); });
    Add("Memory/AnHour", megabytes, [] { return Apart(MemoryOverAnHour); });
}

}  // namespace
}  // namespace vandrell::playtest

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    vandrell::playtest::AddAll();
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
