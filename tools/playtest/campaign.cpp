/*
 * Walks through the menus by button handlers, has an Autopilot drive each level and gathers the
 * results and the errors from the log. PlayAll calls Play for each level; Play goes in through
 * Enter, retries lost runs and comes back to the menu, where the next Enter has to begin. Waits
 * are counted in frames, so a screen that never comes cannot hang the run.
 */
#include "playtest/campaign.h"

#include "core/keys.h"
#include "core/messages.h"
#include "core/screens.h"
#include "platform/prefs/prefs.h"
#include "playtest/autopilot.h"

namespace vandrell::playtest {
namespace {

// Retries, not tries: a level is given up after six lost runs.
constexpr int kRetries = 5;
// In frames.
constexpr int kPatience = 20 * 60;
constexpr int kLongestRun = 30 * 60 * 60;

constexpr const char* kSkipVideo = "SkipVideo";

}  // namespace

std::vector<Level> CampaignLevels() {
    std::vector<Level> levels;
    for (const Mode mode : {Mode::Pursuit, Mode::CrimeFighting, Mode::RunAway}) {
        for (int number = 1; number <= LevelCount(mode); ++number) levels.push_back({mode, number});
    }
    return levels;
}

// Only lines of level Error count. One message is excused, and only in a level whose vehicle is
// not a car; in a scene that is no level it still counts.
bool IsFault(const log::Line& line, std::string_view scene) {
    if (line.level != log::Level::Error) return false;
    // The HUD tells every vehicle that the last tutorial has closed, and only the car listens.
    const std::optional<Level> level = FindLevel(scene);
    const bool deaf = level && level->TheState().vehicle != Vehicle::Car;
    return !deaf || line.text.find(msg::HideTutorial03.name) == line.text.npos;
}

Campaign::Campaign(Session& session) : session_(session), world_(session.TheWorld()) {
    world_.OpenScene(screen::Introduction);
}

// Returns silently when patience runs out, and leaves it to the click that follows to deal with a
// missing button.
void Campaign::WaitForButton(const std::string& handler) {
    for (int frames = 0; frames < kPatience && !session_.CanClick(handler); ++frames) {
        session_.CanClick(kSkipVideo) ? session_.Click(kSkipVideo) : session_.Step();
    }
}

void Campaign::Follow(const Route& route) {
    for (const std::string& handler : route) {
        WaitForButton(handler);
        session_.Click(handler);
    }
}

void Campaign::Enter(const Level& level) {
    Follow(RouteToPicker(level.mode, level.TheState()));
    Follow({fmt::format("loadlevel{}", level.PlaceInState())});
    const std::string scene = level.SceneName();
    // The scene does not change at once after the click, so frames are stepped until its name
    // matches.
    for (int frames = 0; world_.SceneName() != scene; ++frames) {
        if (frames == kPatience) throw Refusal(scene + " does not open");
        session_.Step();
    }
}

LevelResult Campaign::Play(const Level& level) {
    LevelResult result;
    Enter(level);
    for (result.tries = 1;; ++result.tries) {
        // A new autopilot for each try, because the old one is bound to the vehicle of the run
        // that ended.
        result.won = Autopilot(session_).Play(kLongestRun) == Outcome::Won;
        if (result.won || result.tries > kRetries) break;
        Follow({"RestartClicked"});
    }
    if (result.won) Follow({"EndGameAfterWinning"});
    WaitForButton("MenuClicked");
    // Collected before the click that leaves for the menu, since IsFault judges a line by the
    // scene open at that moment.
    CollectFaults(result);
    Follow({"MenuClicked"});

    for (const SentMessage& sent : session_.TakeMessages()) {
        // Later messages overwrite earlier ones, so the last count sent is the one reported.
        if (sent.name == msg::ShowCarsDestroyed.name) result.smashes = std::get<int>(sent.argument);
    }
    result.stars = world_.Use<Prefs>().GetInt(level.StarKey());
    result.cash = world_.Use<Prefs>().GetInt(key::MyCash);
    if (result.won && result.stars == 0) result.faults.emplace_back("the win left no star record");
    CollectFaults(result);
    return result;
}

void Campaign::CollectFaults(LevelResult& result) {
    for (const log::Line& line : session_.TakeLog()) {
        if (IsFault(line, world_.SceneName())) result.faults.push_back(line.text);
    }
}

bool Campaign::PlayAll(std::ostream& table) {
    bool flawless = true;
    for (const Level& level : CampaignLevels()) {
        const LevelResult result = Play(level);
        table << fmt::format("{:<20} tries {}  stars {}  smashes {:>3}  cash {:>7}{}\n",
                             level.SceneName(), result.tries, result.stars, result.smashes,
                             result.cash, result.won ? "" : "  LOST");
        for (const std::string& fault : result.faults) table << "  error: " << fault << '\n';
        // Flushed for each level, so the finished lines are out even if a later level throws.
        table.flush();
        flawless = flawless && result.won && result.faults.empty();
        // The levels behind it are still worth trying.
        if (!result.won) world_.Use<Prefs>().SetInt(level.StarKey(), 1);
    }
    return flawless;
}

}  // namespace vandrell::playtest
