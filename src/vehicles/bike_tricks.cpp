/*
 * Turns button presses into tricks, and the time they are held into cash. PressTrick starts
 * RaiseTrick or LowerTrick, CountTrickSeconds adds up the time in between, and LowerTrick pays for
 * it. They share stunt_, which is empty while no trick is under way and whose held flag tells a
 * raised trick from one coming down. DropTricks takes a trick away when a chase begins.
 */
#include <array>

#include "core/messages.h"
#include "platform/base/log.h"
#include "vehicles/bike.h"

namespace vandrell {
namespace {

struct Trick {
    std::string_view upClip, holdClip, downClip;
    Message<> showButton, hideButton;
    std::string_view upLine, downLine;  ///< For the log.
};

constexpr std::array<Trick, 3> kTricks{{
    {"BikeWhellie", "BikeWhellieUp", "BikeWhellie2", msg::ShowTrickButton01, msg::HideTrickButton01,
     "whellie!", ""},
    {"BikeTrick1", "BikeTrick1Up", "BikeTrick12", msg::ShowTrickButton02, msg::HideTrickButton02,
     "Trick1!", "Back From Trick1!"},
    {"BikeTrick2", "BikeTrick2Up", "BikeTrick22", msg::ShowTrickButton03, msg::HideTrickButton03,
     "Trick2!", "Back From Trick2!"},
}};

constexpr int kDollarsPerSecond = 15;
constexpr double kDownClipSpeed = 2;

}  // namespace

// One press raises a trick, and the next on the same button brings it down.
void Bike::PressTrick(int trick) {
    if (!startNow_ || run_.chasing || run_.smashed) return;
    if (!stunt_) {
        log::Debug("{}", kTricks[trick].upLine);
        Send(rig.CarNGUI, msg::BikeDoingWheely);
        Start(RaiseTrick(trick));
    } else if (stunt_->trick == trick && stunt_->held) {
        stunt_->held = false;
        if (!kTricks[trick].downLine.empty()) log::Debug("{}", kTricks[trick].downLine);
        Send(rig.CarNGUI, msg::BikeDoneWheely);
        Start(LowerTrick(trick));
    }
}

Sequence Bike::RaiseTrick(int trick) {
    const Trick& row = kTricks[trick];
    stunt_ = Stunt{trick};
    Animate(row.upClip, Wrap::Once, 1);
    for (const Trick& other : kTricks) {
        // Rows are compared by address, so row must stay a reference into kTricks. With a copy,
        // the pressed button would be hidden too.
        if (&other != &row) Send(rig.CarNGUI, other.hideButton);
    }
    const double rising = helianimation->Length(row.upClip);
    co_await Wait{rising};
    if (!run_.smashed) Animate(row.holdClip, Wrap::Loop, 1);
}

Sequence Bike::LowerTrick(int trick) {
    co_await PlayDownClip(trick);
    if (!run_.chasing) ShowTrickButtons(true);
    stunt_.reset();
    // The exchange clears the count as it is paid, so the next trick starts from zero. Four
    // seconds pay $60.
    run_.PayWithPopup("Whellie $", std::exchange(trickSeconds_, 0) * kDollarsPerSecond);
}

Sequence Bike::PlayDownClip(int trick) {
    const std::string_view clip = kTricks[trick].downClip;
    Animate(clip, Wrap::Once, kDownClipSpeed);
    // At double speed a clip of 3 s is over in 1.5 s.
    const double falling = helianimation->Length(clip) / kDownClipSpeed;
    co_await Wait{falling};
}

// A chase begins: a trick that is still held goes unpaid.
Sequence Bike::DropTricks() {
    ShowTrickButtons(false);
    Send(rig.CarNGUI, msg::BikeDoneWheely);
    if (const auto stunt = std::exchange(stunt_, std::nullopt)) {
        const int trick = stunt->trick;
        co_await PlayDownClip(trick);
    }
    trickSeconds_ = 0;
}

void Bike::CountTrickSeconds() {
    if (!stunt_ || !stunt_->held || Now() <= nextTrickSecond_) return;
    // The first second counts at once, not after it has passed: a trick held from 10.0 to 12.5 s
    // and checked every frame counts at about 10, 11 and 12, which makes $45.
    nextTrickSecond_ = Now() + 1;
    ++trickSeconds_;
}

void Bike::ShowTrickButtons(bool shown) {
    for (const Trick& trick : kTricks) {
        Send(rig.CarNGUI, shown ? trick.showButton : trick.hideButton);
    }
}

}  // namespace vandrell
