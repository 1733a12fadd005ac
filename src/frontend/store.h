#pragma once

#include <array>

#include "core/keys.h"
#include "core/upgrades.h"
#include "frontend/screen_parts.h"

namespace vandrell {

/// One line of upgrades as the store sells it.
struct StoreLine {
    const UpgradeLine& upgrade;
    std::string_view handlerStem;

    /// The operation that buys a tier, 1 to 5: "CoinsHowFun03".
    std::string Handler(int tier) const;
};
inline constexpr std::array<StoreLine, 6> kStoreLines{{
    {upgrade::CoinInterval, "CoinsHowFun"},
    {upgrade::CoinValue, "CashValFun"},
    {upgrade::InvisibleInterval, "InvisibleHowFun"},
    {upgrade::InvisibleDuration, "InvisibleDurFun"},
    {upgrade::YieldInterval, "YieldHowFun"},
    {upgrade::YieldDuration, "YieldDurFun"},
}};

struct StoreWeapon {
    std::string_view key;
    std::string_view handler;
    int price;
};
inline constexpr std::array<StoreWeapon, 2> kStoreWeapons{{
    {key::Weapon02, "Weapon02Fun", 15000},
    {key::Weapon03, "Weapon03Fun", 35000},
}};

/// The screen that sells weapons and upgrades of the pickups.
class StoreControlNGUI final : public Behaviour {
public:
    struct LineWidgets {
        std::array<Ref<Sprite>, kUpgradeTiers> marks;
        Ref<Label> cost;
    };
    struct WeaponWidgets {
        Ref<Sprite> mark;
        Ref<Label> cost;
        Ref<Label> buy;
    };

    std::array<LineWidgets, kStoreLines.size()> lines;
    std::array<WeaponWidgets, kStoreWeapons.size()> weapons;
    Ref<Label> mycash;
    Ref<Object> internetmessage;
    Ref<Label> messagelabel;

    const Operations& Answers() const override;
    void OnStart() override;
    void OnFrame() override;

private:
    void CheckUpgradesValues();
    void BuyTier(std::size_t line, int tier);
    void BuyWeapon(std::size_t weapon);
    /// Says why when nothing is sold.
    bool Sell(std::string_view item, int value, int price, std::string_view ownedText);
    void Say(std::string text);

    int cash = 0;
    NoticeTimer notice_;
};

}  // namespace vandrell
