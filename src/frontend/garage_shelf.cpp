/*
 * Runs a garage screen that shows one vehicle at a time and lets the player buy it or put it into
 * use. Open must come first, as it loads the balance and the audio that browsing needs. After that
 * randmaterial is the shared position: it indexes the prices, forms the ownership key and decides
 * what Choice stores. ShowOffer redraws the texts from it, and the label it puts on the buy button
 * steers the next press.
 */
#include "frontend/garage_shelf.h"

#include <fmt/core.h>

#include "core/keys.h"
#include "core/progress.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"

namespace vandrell {
namespace {

constexpr float kDragStep = 10;    // Pixels in one event.
constexpr double kDragLock = 0.5;  // Seconds.

}  // namespace

void GarageShelf::Open() {
    cash = LoadCash(garage_.Use<Prefs>());
    mycash->text = BalanceText(cash);
    MyAudio = OpenScreenAudio(garage_);
    // Has to precede ShowOffer, which reads the ownership keys that the conversion writes.
    if (!stock_.conversionKey.empty()) ConvertOldSave();
    ShowOffer();
}

// Early saves knew only the vehicle in use, and vehicles were bought in order.
void GarageShelf::ConvertOldSave() {
    Prefs& prefs = garage_.Use<Prefs>();
    if (prefs.Has(stock_.conversionKey)) return;
    prefs.SetBool(stock_.conversionKey, true);
    const int current = StoredModel(prefs, stock_.currentKey, Count());
    // Starts at 1 because model 0 is what a missing or out-of-range number falls back to. A stored
    // 3 marks 1, 2 and 3 as owned.
    for (int index = 1; index <= current; ++index) prefs.SetBool(stock_.ownedKey(index), true);
}

void GarageShelf::FollowDrags(bool follow) {
    drags_.reset();
    if (!follow) return;
    drags_ =
        garage_.Use<Input>().FingerDrag.Subscribe([this](int, Vec2, Vec2 moved) { Drag(moved.x); });
}

void GarageShelf::Drag(float pixels) {
    if (!MyAudio) return;  // Not open yet.
    // One drag arrives as many events, so HaveSwipe lets a quick drag turn one page instead of one
    // for each event. Dragging right goes back a page.
    if (!HaveSwipe && std::abs(pixels) >= kDragStep) {
        HaveSwipe = true;
        Browse(pixels > 0 ? -1 : +1);
    }
    if (HaveSwipe) garage_.Start(ResetSwipe());
}

Sequence GarageShelf::ResetSwipe() {
    co_await Wait{kDragLock};
    HaveSwipe = false;
}

void GarageShelf::Browse(int step) {
    const int next = randmaterial + step;
    // The shelf does not wrap: a step past either end returns before the click sound and changes
    // nothing.
    if (next < 0 || next >= Count()) return;
    MyAudio->PlayOnce(click);
    randmaterial = next;
    LeftArrow->SetActive(next > 0);
    RightArrow->SetActive(next < Count() - 1);
    show_(next);
    ShowOffer();
}

void GarageShelf::ShowStats(std::string_view family, int number) {
    // The zero is literal, so number is expected to be a single digit: 7 gives the family name
    // followed by 07.
    StatesGUI->sprite = fmt::format("{}0{}", family, number);
}

void GarageShelf::ShowOffer() {
    const int price = stock_.prices[randmaterial];
    curpricegui->text = price > 0 ? fmt::format("${}", price) : "Free";
    position->text = fmt::format("{} / {}", randmaterial + 1, Count());
    owned->SetActive(IsOwned());
    buy->text = IsOwned() ? "Set" : "Buy";
}

void GarageShelf::Buytruck() {
    // The label doubles as state, so its wording here must stay the same as in ShowOffer.
    if (buy->text == "Buy") return BuyNow();
    MakeCurrent();
    Say(fmt::format("Sat Current {}!", stock_.noun));
}

void GarageShelf::BuyNow() {
    Prefs& prefs = garage_.Use<Prefs>();
    const std::string item = stock_.ownedKey(randmaterial);
    // The current key goes into the goods beside the ownership key, so a purchase also puts the
    // vehicle into use. Something already owned skips Buy and is not charged.
    const auto [current, index] = Choice();
    const Prefs::Sold sold = IsOwned() ? Prefs::Sold::Owned
                                       : prefs.Buy({.purse = key::MyCash,
                                                    .price = stock_.prices[randmaterial],
                                                    .item = item,
                                                    .goods = {{item, 1}, {current, index}}});
    // Another game on the same save may have won, spent or bought this since the garage opened.
    cash = prefs.GetInt(key::MyCash);
    mycash->text = BalanceText(cash);
    ShowOffer();
    if (sold == Prefs::Sold::Yes) return Say(std::string(stock_.boughtText));
    Say(sold == Prefs::Sold::Busy    ? kSaveBusy
        : sold == Prefs::Sold::Owned ? "Already Owned!"
                                     : kNotEnoughCash);
    // Reached for every result except a completed sale, which has returned above.
    MyAudio->PlayOnce(wrongclick);
}

void GarageShelf::MakeCurrent() {
    const auto [key, index] = Choice();
    garage_.Use<Prefs>().SetInt(key, index);
}

// Gives the key and number that put the shown vehicle into use. Without a currentKey the shelf is
// split over two keys, each counting from 1: position 0 is MyTruck 1, and position
// kLiveriesForSale is MyPatrol 1.
std::pair<std::string, int> GarageShelf::Choice() const {
    if (!stock_.currentKey.empty()) return {std::string(stock_.currentKey), randmaterial};
    if (randmaterial < kLiveriesForSale) return {std::string(key::MyTruck), randmaterial + 1};
    return {std::string(key::MyPatrol), randmaterial - kLiveriesForSale + 1};
}

bool GarageShelf::IsOwned() const {
    // A price of 0 counts as owned without a stored key. For the others the key's presence
    // decides, whatever its value.
    return stock_.prices[randmaterial] == 0 ||
           garage_.Use<Prefs>().Has(stock_.ownedKey(randmaterial));
}

void GarageShelf::Say(std::string text) {
    notice_.Show(*internetmessage, *message, std::move(text));
}

}  // namespace vandrell
