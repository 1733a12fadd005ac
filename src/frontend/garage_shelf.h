#pragma once

#include <functional>
#include <span>
#include <string>
#include <utility>

#include "core/messages.h"
#include "core/progress.h"
#include "frontend/screen_parts.h"
#include "platform/base/signal.h"

namespace vandrell {

/// The cars' shelf begins with these; the free livery is not on it.
inline constexpr int kLiveriesForSale = kPoliceCarModels - 1;

/// What one garage sells. Vehicles are known by their index on its shelf, from 0.
struct GarageStock {
    std::string_view noun;        ///< "Sat Current Boat!"
    std::string_view boughtText;  ///< Said after a sale.
    std::span<const int> prices;  ///< Dollars. A vehicle that costs nothing is always owned.
    std::string (*ownedKey)(int index);
    /// Holds the index of the vehicle in use. Empty for the cars, which have one key for the
    /// police car and one for the civilian car.
    std::string_view currentKey{};
    /// Present once every vehicle up to the one in use has been marked as owned.
    std::string_view conversionKey{};
};

/// The part that all garages share: browsing by arrows and drags, prices, buying and choosing.
class GarageShelf {
public:
    /// `show` puts the vehicle of an index on the turntable.
    GarageShelf(Behaviour& garage, const GarageStock& stock, std::function<void(int)> show)
        : garage_(garage), stock_(stock), show_(std::move(show)) {}

    Ref<Object> internetmessage;
    Ref<Label> message;
    Ref<Label> mycash;
    Ref<Object> RightArrow, LeftArrow;
    SoundRef click, wrongclick;
    Ref<Sprite> StatesGUI;
    Ref<Label> buy;
    Ref<Object> owned;
    Ref<Label> curpricegui;
    Ref<Label> position;  ///< "3 / 24"

    /// The buttons of a garage that keeps its shelf in a member `shelf`.
    template <class Garage>
    static const Operations& Buttons() {
        static const Operations table{
            On(msg::GoRight, [](Garage& garage) { garage.shelf.Browse(+1); }),
            On(msg::GoLeft, [](Garage& garage) { garage.shelf.Browse(-1); }),
            On("Buytruck", [](Garage& garage) { garage.shelf.Buytruck(); }),
            BackToMenu(),
        };
        return table;
    }

    void Open();
    void HideNoticeWhenDue() { notice_.HideWhenDue(*internetmessage); }
    void FollowDrags(bool follow);
    /// Shows the stats picture of that family and number: "BikeStats", 3.
    void ShowStats(std::string_view family, int number);

    int Index() const { return randmaterial; }
    int Count() const { return static_cast<int>(stock_.prices.size()); }

private:
    void ConvertOldSave();
    void Browse(int step);
    void Drag(float pixels);
    Sequence ResetSwipe();
    void ShowOffer();
    void Buytruck();
    void BuyNow();
    void MakeCurrent();
    /// The key and value that make the vehicle on show the one in use.
    std::pair<std::string, int> Choice() const;
    bool IsOwned() const;
    void Say(std::string text);

    Behaviour& garage_;
    const GarageStock& stock_;
    std::function<void(int)> show_;
    Ref<AudioSource> MyAudio;
    int cash = 0;
    int randmaterial = 0;
    bool HaveSwipe = false;
    NoticeTimer notice_;
    Subscription drags_;
};

}  // namespace vandrell
