#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "net_support/process.h"
#include "net_support/real_time.h"

namespace vandrell {

/// The real game in a process of its own, played in real time through playtest.
class RemoteGame : public Process {
public:
    using Json = nlohmann::json;

    RemoteGame(const std::string& scene, const std::string& server, const Saved& saved = {})
        : Process("playtest", Arguments(scene, server, saved)) {}

    /// Throws when the command fails.
    Json Answer() {
        last_ = Json::parse(ReadLine());
        if (last_["ok"] != true) throw std::runtime_error(last_.dump());
        return last_;
    }
    Json Do(const std::string& command) {
        WriteLine(command);
        return Answer();
    }
    std::string Scene() const { return last_.value("scene", ""); }
    double TimeScale() const { return last_.at("timeScale"); }
    /// Game seconds since the scene loaded.
    double Time() const { return last_.at("time"); }

    /// One field of each widget of that kind and name that is on the screen.
    std::vector<std::string> Shown(const char* kind, std::string_view name, const char* field) {
        std::vector<std::string> found;
        const Json ui = Do("ui");
        for (const Json& widget : ui[kind]) {
            if (widget["name"] == name) found.push_back(widget[field]);
        }
        return found;
    }
    std::vector<std::string> Texts(std::string_view label) {
        return Shown("labels", label, "text");
    }
    bool Shows(std::string_view name) {
        return !Texts(name).empty() || !Shown("sprites", name, "name").empty();
    }
    bool InTutorial() {
        return Do("ui")["buttons"].dump().find("HideTutorial") != std::string::npos;
    }
    int Stored(const char* key) { return Do("prefs")["prefs"].value(key, 0); }
    std::vector<std::string> Errors() {
        std::vector<std::string> errors;
        const Json log = Do("log");
        for (const Json& line : log["log"]) {
            if (line["level"] == "error" || line["level"] == "warning")
                errors.push_back(line["text"]);
        }
        return errors;
    }

private:
    static std::vector<std::string> Arguments(const std::string& scene, const std::string& server,
                                              const Saved& saved) {
        std::vector<std::string> arguments{"--realtime", "--scene", scene, "--server", server};
        for (const auto& [key, value] : saved) {
            arguments.insert(arguments.end(), {"--set", key + "=" + std::to_string(value)});
        }
        return arguments;
    }

    Json last_ = Json::object();
};

/// The command that a game is given for each of its steps.
using Move = std::function<std::string(const RemoteGame& game)>;

/// Gives the games their moves side by side, so that none gets ahead on a busy machine, until
/// `done`.
[[nodiscard]] inline bool MoveUntil(const std::vector<RemoteGame*>& games, const Move& move,
                                    const std::function<bool()>& done, double seconds) {
    return Eventually(
        [&] {
            for (RemoteGame* game : games) game->WriteLine(move(*game));
            for (RemoteGame* game : games) game->Answer();
            return done();
        },
        seconds);
}

/// Steps the games, with no hand on the controls, until `done`.
[[nodiscard]] inline bool PlayUntil(const std::vector<RemoteGame*>& games,
                                    const std::function<bool()>& done, double seconds = 60) {
    return MoveUntil(
        games, [](const RemoteGame&) { return std::string("step 4"); }, done, seconds);
}

/// Until it waits in a race of its own, which the game opens by itself in an empty lobby.
inline void OpenARace(RemoteGame& police) {
    ASSERT_TRUE(PlayUntil({&police}, [&] {
        if (police.Shows("CreateRoomButton")) police.Do("click CreateGame");
        return police.Shows("JoinOthers");
    }));
}

}  // namespace vandrell
