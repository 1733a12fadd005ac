/*
 * Sells weapons and five-tier upgrade lines against the cash in the save. The marks on screen
 * double as the record of what is owned: they are filled from the save on start, checked before a
 * sale and set after one. Sell makes the purchase in the save, which has the last word, and
 * refreshes the balance; the callers then update their own widgets. Messages go through Say to a
 * panel that OnFrame hides.
 */
#include "frontend/store.h"

#include <fmt/core.h>

#include <algorithm>
#include <deque>

#include "core/progress.h"
#include "platform/prefs/prefs.h"

namespace vandrell {
namespace {

constexpr const char* kOwnedMark = "StoreUpgradeYesHiRes";
constexpr std::array<int, kUpgradeTiers> kTierPrices{1000, 3000, 7000, 11000, 16000};
constexpr int kOwnedWeaponValue = 50;

bool IsOwned(const Ref<Sprite>& mark) {
    return mark->sprite == kOwnedMark;
}

std::string CostText(int price) {
    return fmt::format("Cost: ${}", price);
}

void ShowOwned(StoreControlNGUI::WeaponWidgets& weapon) {
    weapon.mark->sprite = kOwnedMark;
    weapon.buy->text = "bought";
    weapon.cost->text = "Owned";
}

}  // namespace

std::string StoreLine::Handler(int tier) const {
    return fmt::format("{}0{}", handlerStem, tier);
}

const Operations& StoreControlNGUI::Answers() const {
    static std::deque<std::string> names;  // The table only points at its names.
    static const Operations table = [] {
        Operations all{BackToMenu()};
        for (std::size_t line = 0; line < kStoreLines.size(); ++line) {
            for (int tier = 1; tier <= kUpgradeTiers; ++tier) {
                all.push_back(On(names.emplace_back(kStoreLines[line].Handler(tier)),
                                 [=](StoreControlNGUI& store) { store.BuyTier(line, tier); }));
            }
        }
        for (std::size_t weapon = 0; weapon < kStoreWeapons.size(); ++weapon) {
            all.push_back(On(kStoreWeapons[weapon].handler,
                             [=](StoreControlNGUI& store) { store.BuyWeapon(weapon); }));
        }
        return all;
    }();
    return table;
}

void StoreControlNGUI::OnStart() {
    cash = LoadCash(Use<Prefs>());
    mycash->text = BalanceText(cash);
    CheckUpgradesValues();
    OpenScreenAudio(*this);
}

void StoreControlNGUI::OnFrame() {
    notice_.HideWhenDue(*internetmessage);
}

// Ownership is the mere presence of a key, whatever its value. Marks are added here and not taken
// away, so it can run again after a refused sale.
void StoreControlNGUI::CheckUpgradesValues() {
    const Prefs& prefs = Use<Prefs>();
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        weapons[i].cost->text = CostText(kStoreWeapons[i].price);
        if (prefs.Has(kStoreWeapons[i].key)) ShowOwned(weapons[i]);
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int highest = 0;
        for (int tier = 1; tier <= kUpgradeTiers; ++tier) {
            if (!prefs.Has(kStoreLines[i].upgrade.Key(tier))) continue;
            lines[i].marks[tier - 1]->sprite = kOwnedMark;
            highest = tier;
        }
        // The price shown is that of the next tier: tier n costs entry n - 1, so with tiers 1 and
        // 2 owned, highest is 2 and entry 2 gives 7000.
        lines[i].cost->text = highest < kUpgradeTiers ? CostText(kTierPrices[highest]) : "Full!";
    }
}

void StoreControlNGUI::BuyTier(std::size_t line, int tier) {
    auto& [marks, cost] = lines[line];
    const auto mark = marks.begin() + (tier - 1);
    // The range ends just before the wanted tier: for tier 3 it covers tiers 1 and 2, and for tier
    // 1 it is empty, which passes.
    if (!std::all_of(marks.begin(), mark, IsOwned)) {
        return Say("you must purchase previous upgrade/s");
    }
    if (IsOwned(*mark)) return Say("you already have this upgrade!");
    const UpgradeLine& upgrade = kStoreLines[line].upgrade;
    if (!Sell(upgrade.Key(tier), upgrade.tiers[tier - 1], kTierPrices[tier - 1],
              "you already have this upgrade!")) {
        return;
    }
    Say("Upgrade is done!");
    // The entry at index tier is the price of the tier after this one: buying tier 4 shows $16000.
    // After tier 5 there is no such entry.
    cost->text = tier < kUpgradeTiers ? fmt::format("${}", kTierPrices[tier]) : "Full";
    (*mark)->sprite = kOwnedMark;
}

void StoreControlNGUI::BuyWeapon(std::size_t weapon) {
    constexpr const char* kOwnedText = "you already have this weapon!";
    if (IsOwned(weapons[weapon].mark)) return Say(kOwnedText);
    const StoreWeapon& sold = kStoreWeapons[weapon];
    if (!Sell(sold.key, kOwnedWeaponValue, sold.price, kOwnedText)) return;
    Say("Purchase is done!");
    ShowOwned(weapons[weapon]);
}

// Returns true after a sale and leaves that message to the caller; otherwise it has already given
// the reason. With a price of 1000, a balance of 1000 is refused and 1001 leaves 1.
bool StoreControlNGUI::Sell(std::string_view item, int value, int price,
                            std::string_view ownedText) {
    Prefs& prefs = Use<Prefs>();
    // Unlike the garages, the store never takes the last dollar.
    const Prefs::Sold sold = prefs.Buy({.purse = key::MyCash,
                                        .price = price,
                                        .leastLeft = 1,
                                        .item = item,
                                        .goods = {{std::string(item), value}}});
    // Another game on the same save may have won, spent or bought this since the store opened.
    cash = prefs.GetInt(key::MyCash);
    mycash->text = BalanceText(cash);
    switch (sold) {
        case Prefs::Sold::Yes: return true;
        case Prefs::Sold::TooDear: Say(kNotEnoughCash); break;
        case Prefs::Sold::Owned:
            // The save already holds an item that the screen showed as unsold, so the marks and
            // the next prices are read anew.
            CheckUpgradesValues();
            Say(std::string(ownedText));
            break;
        case Prefs::Sold::Busy: Say(kSaveBusy); break;
    }
    return false;
}

void StoreControlNGUI::Say(std::string text) {
    notice_.Show(*internetmessage, *messagelabel, std::move(text));
}

}  // namespace vandrell
