// The matchmaking screen's prize slots and tips.
#include <algorithm>

#include "core/keys.h"
#include "online/matchmaking.h"
#include "platform/prefs/prefs.h"

namespace vandrell {
namespace {

using Screen = SelectControl2NGUIPhoton;

// Dollars: a draw for each level of the player, up to a limit.
constexpr int kLeastPrize = 75, kPrizeBelow = 100, kLargestPrize = 1000;

struct SlotHandlers {
    std::array<std::string_view, Screen::kDifficulties> choose;
    std::string_view hide;
};
// The row is the slot's index and the place in choose is the difficulty, so the order here decides
// what SlotAnswers stores.
constexpr std::array<SlotHandlers, Screen::kSlots> kSlotHandlers{{
    {{"Slot01Easy", "Slot01Medium", "Slot01Hard"}, "SetSlot01False"},
    {{"Slot02Easy", "Slot02Medium", "Slot02Hard"}, "SetSlot02False"},
    {{"Slot03Easy", "Slot03Medium", "Slot03Hard"}, "SetSlot03False"},
}};

// A tip given one text reads the same in both uses; ShowFirstTip takes atStart and RotateTips
// takes later.
struct Tip {
    std::string_view atStart;
    std::string_view later = atStart;
};
constexpr Tip kTips[]{
    {" Avoid Red Arrows To Not Slow Down"},
    {" Pickup Blue Arrows to Speed Up"},
    {" Avoid Police Cars By Swiping Left and Right",
     " Avoid Police Cars By Swiping or tapping Left and Right"},
    {" Smash Into Suspect To Catch Him"},
    {" Pickup Coins For Extra Cash"},
    {" Suspect Will Runaway After 50km"},
    {" Higher Cars Are Faster", " higher Cars Are Faster"},
};
constexpr int kTipCount = std::size(kTips);

bool IsTip(int number) {
    return number >= 1 && number <= kTipCount;
}

}  // namespace

Operations Screen::SlotAnswers() {
    Operations table;
    for (int slot = 0; slot < kSlots; ++slot) {
        for (int difficulty = 0; difficulty < kDifficulties; ++difficulty) {
            // Both indices are captured by value, since the handler outlives the loop. The stored
            // numbers count from 1: "Slot02Hard" has slot 1 and difficulty 2 here, and stores 2
            // and 3.
            table.push_back(On(kSlotHandlers[slot].choose[difficulty], [=](Screen& screen) {
                screen.Use<Prefs>().SetInt(key::CurrentSlot, slot + 1);
                screen.Use<Prefs>().SetInt(key::DifLevel, difficulty + 1);
            }));
        }
        table.push_back(On(kSlotHandlers[slot].hide, [=](Screen& screen) {
            for (const auto& button : screen.Slots[slot].buttons) button->SetActive(false);
        }));
    }
    return table;
}

// A prize stays until it is won. The HUD then deletes it, and the next visit draws a new one.
void Screen::ShowPrizes() {
    Prefs& prefs = Use<Prefs>();
    for (int slot = 0; slot < kSlots; ++slot) {
        const std::string_view key = key::SlotPrizes[slot];
        if (!prefs.Has(key)) {
            // Clamping keeps a huge level from overflowing the product and a negative one from
            // giving a negative prize. It lowers no prize, as even the least draw reaches the
            // limit by level 14: 75 * 14 = 1050. A draw of 80 at level 5 gives 400.
            const int level = std::clamp(playerLevel_, 0, kLargestPrize);
            prefs.SetInt(key,
                         std::min(Chance().Int(kLeastPrize, kPrizeBelow) * level, kLargestPrize));
        }
        for (const auto& label : Slots[slot].prizes) {
            label->text = "$" + std::to_string(prefs.GetInt(key));
        }
    }
}

// The level picker shares the stored number, and counts further than there are tips here.
void Screen::ShowFirstTip() {
    const int stored = Use<Prefs>().GetInt(key::Tips, 1);
    tipsmsg_ = stored <= kTipCount ? stored : 1;
    if (IsTip(tipsmsg_)) tips->text = kTips[tipsmsg_ - 1].atStart;
    // The number kept is the next tip's. After tip 7 it is 8, for which RotateTips leaves the text
    // alone and goes back to 1.
    Use<Prefs>().SetInt(key::Tips, ++tipsmsg_);
}

void Screen::RotateTips() {
    // With a fireRate of 6, a change at 10 seconds holds off the next until the time is past 16.
    if (Now() <= nextFire_) return;
    nextFire_ = Now() + fireRate;
    if (IsTip(tipsmsg_)) tips->text = kTips[tipsmsg_ - 1].later;
    tipsmsg_ = tipsmsg_ < kTipCount ? tipsmsg_ + 1 : 1;
    Use<Prefs>().SetInt(key::Tips, tipsmsg_);
}

}  // namespace vandrell
