#include "platform/render/governor.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace vandrell {
namespace {

constexpr std::array<Quality, 4> kLadder{
    {kBestQuality, {false, kBestQuality.mostRows}, {false, 1080}, {false, 720}}};

// Milliseconds. A frame has 16.7, of which the game and the window system want about two.
constexpr double kTooDear = 14.5;
constexpr double kEasy = 7.5;
constexpr double kSpell = 300;
constexpr std::size_t kFewestFrames = 5;
constexpr int kMostPatience = 128;

}  // namespace

Quality Governor::Current() const {
    return kLadder[rung_];
}

void Governor::Brace() {
    if (hasNoted_) rung_ = std::max(rung_, 1);
}

void Governor::Note(double milliseconds) {
    hasNoted_ = true;
    spell_.push_back(milliseconds);
    if (spell_.size() < kFewestFrames || std::reduce(spell_.begin(), spell_.end()) < kSpell) return;
    // The median, so that one slow frame after a scene load counts for nothing.
    std::ranges::sort(spell_);
    const double usual = spell_[spell_.size() / 2];
    spell_.clear();

    easySpells_ = usual < kEasy ? easySpells_ + 1 : 0;
    if (usual > kTooDear && rung_ + 1 < std::ssize(kLadder)) {
        ++rung_;
        patience_ = std::min(patience_ * 2, kMostPatience);
    } else if (easySpells_ >= patience_ && rung_ > 0) {
        --rung_;
        easySpells_ = 0;
    }
}

}  // namespace vandrell
