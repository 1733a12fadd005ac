/*
 * Fills one line of a lobby list from messages and joins its room on request. The player's own
 * rating is read from the stored choice when the line is created, and a rating that arrives later
 * is compared with it to pick a word and a colour. The name has to come before the rating, which
 * rebuilds the label from the name kept earlier.
 */
#include "online/room_joiner.h"

#include <algorithm>
#include <array>

#include "core/keys.h"
#include "core/messages.h"
#include "core/progress.h"
#include "platform/net/network.h"
#include "platform/prefs/prefs.h"

namespace vandrell {
namespace {

struct Difficulty {
    const char* word;
    Color color;
};
/// By how much the other car's rating is higher, in steps of kDifficultyStep.
constexpr std::array<Difficulty, 4> kDifficulties{{
    {"Challenging", Rgb(0xff00ff)},
    {"Hard", Rgb(0xffeb04)},
    {"Very Hard", Rgb(0x00ffff)},
    {"Impossible", Rgb(0xff0000)},
}};
constexpr int kDifficultyStep = 50;

}  // namespace

int StoredCarRating(const Prefs& prefs, int unchosen) {
    if (!prefs.Has(key::MyPatrol)) return unchosen;
    const int car = prefs.GetInt(key::MyPatrol);
    if (car < 0 || car > kCivilianCarModels) return kUnknownRating;
    // Model 1 gives 640 and model 10 gives 820, which higher models share.
    return car == 0 ? 600 : 620 + 20 * std::min(car, 10);
}

std::string Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == text.npos) return "";
    return std::string(text.substr(first, text.find_last_not_of(kBlanks) - first + 1));
}

const Operations& RoomJoiner::Answers() const {
    static const Operations table{
        On(msg::SetDetails,
           [](RoomJoiner& entry, std::string name) {
               entry.PlayerName->text = entry.OpponentName = std::move(name);
           }),
        On(msg::SetCarRating, &RoomJoiner::SetCarRating),
        On("Join", [](RoomJoiner& entry) { entry.Use<Network>().JoinRoom(entry.RoomName); }),
    };
    return table;
}

void RoomJoiner::OnCreate() {
    CarRating = StoredCarRating(Use<Prefs>());
}

void RoomJoiner::SetCarRating(int rating) {
    PlayerName->text = OpponentName + " - " + std::to_string(rating);
    if (rating <= CarRating) return;
    // The return above leaves a positive difference, so the unsigned step cannot wrap. An own 640
    // against 760 gives 120 / 50 = 2, "Very Hard"; from 150 up the last entry holds.
    const std::size_t step = (rating - CarRating) / kDifficultyStep;
    const Difficulty& difficulty = kDifficulties[std::min(step, kDifficulties.size() - 1)];
    DifficultyLabel->text = difficulty.word;
    DifficultySprite->color = difficulty.color;
}

}  // namespace vandrell
