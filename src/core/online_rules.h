#pragma once

#include <array>
#include <chrono>
#include <string_view>

#include "core/messages.h"
#include "core/progress.h"
#include "core/screens.h"
#include "platform/net/room.h"

/// What a peer may do in a room. The server drops one that tries anything else.
namespace vandrell {

/// Every template that may be created over the network has a path that begins so.
inline constexpr std::string_view kNetTemplateFolder = "PhotonVehicles/";

struct RemoteCallRule {
    enum class Takes { Nothing, Index, CarTag };

    std::string_view name;
    Takes takes;
    bool masterOnly = false;
};

/// An index is a civilian car's number or a track's.
inline constexpr int kLargestCallIndex = kCivilianCarModels;

inline constexpr std::array kRemoteCallRules{
    RemoteCallRule{msg::UpdateTrack.name, RemoteCallRule::Takes::Index},
    RemoteCallRule{msg::LoadRace.name, RemoteCallRule::Takes::Nothing, true},
    RemoteCallRule{msg::EndPhotonGame.name, RemoteCallRule::Takes::CarTag},
    RemoteCallRule{msg::EndPhotonGame50km.name, RemoteCallRule::Takes::CarTag},
    RemoteCallRule{msg::EndPhotonGamePlayerCollision.name, RemoteCallRule::Takes::CarTag},
};

/// The call with which each side of a chase starts its match, as the other game acts on it: the
/// matchmaking screen makes it to the same screen of the other game, which runs it only there. The
/// server judges the matches of this game version alone, and knows its start by nothing else.
struct MatchStartRule {
    std::string_view gameVersion;
    std::string_view call;
    std::string_view scene;
    /// The screen's own network identity, which the scene gives it.
    NetId target;
};

inline constexpr MatchStartRule kChaseStart{
    "Corvantis V2.6", msg::UpdateTrack.name, screen::Sellect2Photon, {.owner = 0, .serial = 1}};

/// A chase in which no state of the rival's car has come for this long ends with no result. The
/// server takes a car that stops so early in a match for one that walked out, and judges it
/// sooner, so that the game left behind, which then leaves too, is never the one that pays.
inline constexpr std::chrono::milliseconds kRivalSilence{4000};

/// How long the server gives each side of a chase's match for each step of its start, and how long
/// the match stays accountable after it. The games wait longer than these, so that the server has
/// judged whoever fell behind before the one left waiting gives up.
struct MatchDeadlines {
    /// From the match being given to each side making its start call. The chase makes it in the
    /// first frame that shows both players, a round trip after the join, but on a line that loses
    /// one packet in twenty, either may have to be sent again, and so may whatever comes before it.
    std::chrono::milliseconds toStart{5000};
    /// A guest that has said nothing since it sat down, for this long, is not there: it makes its
    /// call at once, and a game in a room is heard twice a second anyway.
    std::chrono::milliseconds guestSilence{1000};
    /// A host may have waited in its room with its game stopped, as a minimised game is, and it
    /// answers as soon as it runs again: it is judged silent only after this long without a word.
    std::chrono::milliseconds hostSilence{4000};
    /// From both calls to the guest racing. The chase loads the race a second after the other's
    /// call, which takes a fraction of a second more, creates its car at once and streams it. It
    /// costs a host whose guest never comes as long as that, so it is no longer than a game on a
    /// slow machine needs: about two and a half seconds at a tenth of a core.
    std::chrono::milliseconds guestToRace{4500};
    /// From the guest's call reaching the host to the host racing, which takes the host as long.
    /// A guest that raced has spent a race's worth, and the host is given ample time.
    std::chrono::milliseconds hostToRace{8000};
    /// How long the states of a player's objects must have come for it to be racing.
    std::chrono::milliseconds streamingToRace{500};
    /// A racing car whose states stop for this long has walked out. States go thirty times a
    /// second and a line that loses one in twenty never loses this many in a row; the server tells
    /// the other game within a sweep and a round trip, well before that game gives up by itself.
    std::chrono::milliseconds carStopped{2000};
    /// Once both cars have streamed together for this long, the race is well under way and
    /// whoever leaves it owes nothing. A player who crashes at once and watches its tally is past
    /// it before the button to leave shows, and whoever walks out sooner must have loaded a race
    /// and raced for it, each time.
    std::chrono::milliseconds underWay{5000};
};
inline constexpr MatchDeadlines kMatchDeadlines{};

// The game left behind hears of a car that stopped from the server, not from its own silence.
static_assert(2 * kMatchDeadlines.carStopped <= kRivalSilence);

/// Longest that a game waits in its matchmaking screen, from the match being found, for the other's
/// start: the guest's call reaches the host once the guest races, which may take both of the
/// guest's steps; a second more covers the server's sweep and the way back.
inline constexpr std::chrono::milliseconds kLongestMatchStart =
    kMatchDeadlines.toStart + kMatchDeadlines.guestToRace + std::chrono::seconds(1);

}  // namespace vandrell
