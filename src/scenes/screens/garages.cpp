/*
 * Builds the four garage screens, in which cars, motorbikes, boats and helicopters are browsed and
 * bought. Furnish lays out what they share, from the showroom and header to the arrows, stats,
 * offer and notice, and stores the widgets in the shelf of the garage's controller. The Build
 * functions then make the models and fill the controller's own lists. Buttons find the controller
 * through handler names given as text, so a name here must match one that the controller answers.
 * The controller is added before the widgets, because they are bound to its object.
 */
#include "frontend/garages.h"

#include "art/sound/sounds.h"
#include "art/vehicles/boats.h"
#include "art/vehicles/motorbikes.h"
#include "scenes/screens/screens.h"
#include "scenes/screens/stage.h"

namespace vandrell {
namespace {

using namespace ui;

/// What tells one garage's screen from another's.
struct Front {
    Vehicle kind;
    const char* title;
    const char* firstStats;
    std::array<const char*, 3> statNames;
};
constexpr Front kCars{Vehicle::Car, "Cars", "TruckStats01", {"Speed", "Power", "Handling"}};
constexpr Front kBikes{Vehicle::Bike, "Motorbikes", "BikeStats01", {"Speed", "Impact", "Style"}};
constexpr Front kBoats{Vehicle::Boat, "Boats", "BoatStats01", {"Speed", "Impact", "Style"}};
constexpr Front kHelis{
    Vehicle::Heli, "Helicopters", "HeliStats01", {"Speed", "Fire rate", "Firepower"}};

constexpr Vec2 kCardSize{330, 136};

// The names stand at y 32, 0 and -32 from the middle of the card. Labels are 30 high, so the step
// of 32 leaves 2 units between them. A fourth name would land at -64 and hang out of the card,
// which reaches 68 units down.
void AddStats(Object& bar, GarageShelf& shelf, const Front& front) {
    Object& card = AddCard(bar, "Stats", {anchor::Left, {0, 0}, kCardSize}).Owner();
    shelf.StatesGUI =
        AddSprite(card, "StatesGUI", front.firstStats, {anchor::Right, {-18, 0}, {182, 96}});
    float y = 32;
    for (const char* name : front.statNames) {
        AddLabel(card, name, name, {anchor::Left, {20, y}, {104, 30}}, kBody.Sized(23).Left());
        y -= 32;
    }
}

void AddOffer(Object& bar, GarageShelf& shelf, Object& garage) {
    Object& card = AddCard(bar, "Offer", {anchor::Right, {0, 0}, kCardSize}).Owner();
    // The price starts as empty text. The shelf keeps the label, the badge and the caption of the
    // button, so that the controller can change them as the player browses.
    shelf.curpricegui = AddLabel(card, "curpricegui", "", {anchor::TopLeft, {20, -8}, {176, 46}},
                                 kCash.Sized(36).Left());
    shelf.owned = AddGroup(card, "owned", {anchor::TopRight, {-18, -14}, {108, 34}});
    AddSprite(*shelf.owned, "Tick", "IconCheck", {anchor::Left, {0, 0}, {26, 26}}, kGreen);
    AddLabel(*shelf.owned, "Caption", "Owned", {anchor::Right, {0, 0}, {76, 32}},
             kHeading.Sized(24).In(kGreen).Right());
    Object& button = AddButton(card, "Buytruck", {"Buy", "", Look::Gold},
                               Row(anchor::Bottom, 12, 68, 14), {garage, "Buytruck"});
    shelf.buy = CaptionOf(button, "buy");
}

/// Sets the stage and the widgets of a garage, and returns the bar at the bottom of its screen.
Object& Furnish(Object& garage, GarageShelf& shelf, const Front& front) {
    World& world = garage.TheWorld();
    stage::AddShowroom(world, {{0, 20}, 15}, front.kind);
    shelf.click = art::Sound(art::Sfx::Click);
    shelf.wrongclick = art::Sound(art::Sfx::WrongClick);

    Object& screen = AddScreen(world, "Screen");
    shelf.mycash = AddBalance(AddHeader(screen, front.title, {garage, "loadmenu"}), "mycash");
    const auto addArrow = [&](const char* name, const char* icon, float x, const char* handler) {
        return &AddButton(screen, name, {"", icon}, {anchor::Center, {x, 20}, {84, 112}},
                          {.target = garage, .handler = handler, .silent = true});
    };
    shelf.LeftArrow = addArrow("LeftArrow", "IconLeft", -418, "GoLeft");
    shelf.RightArrow = addArrow("RightArrow", "IconRight", 418, "GoRight");
    // The garage opens on its first item, so there is nothing to the left yet.
    shelf.LeftArrow->SetActive(false);

    // The bar is 920 wide and the two cards take 330 each, which leaves 260 units in the middle.
    // The position label, 200 wide, goes there.
    Object& bar = AddGroup(screen, "Bar", {anchor::Bottom, {0, 16}, {920, kCardSize.y}});
    AddStats(bar, shelf, front);
    AddOffer(bar, shelf, garage);
    shelf.position = AddLabel(bar, "position", "", {anchor::Bottom, {0, 4}, {200, 40}},
                              kHeading.Sized(28).In(kMuted).Outlined());

    const Notice notice = AddNotice(screen, "internetmessage", "message");
    shelf.internetmessage = notice.panel;
    shelf.message = notice.label;
    return bar;
}

// Serves the garages that sell skins for a single model. `Garage` needs the fields `shelf`,
// `truck`, `MyBody` and `MyMaterial`, and all of `skins` goes on offer, whereas the car garage
// leaves one out.
template <class Garage>
void BuildSkinGarage(World& world, const Front& front, art::VehicleModel (*show)(Object&, int),
                     const std::vector<TextureRef>& skins) {
    auto& garage = stage::AddController(world).Add<Garage>();
    Furnish(garage.Owner(), garage.shelf, front);
    garage.truck = world.Create("truck");
    garage.MyBody = show(*garage.truck, 0).body;
    garage.MyMaterial = skins;
}

}  // namespace

void BuildCarGarage(World& world) {
    auto& garage = stage::AddController(world).Add<CustomiseControlNGUI>();
    Object& bar = Furnish(garage.Owner(), garage.shelf, kCars);
    // The card spans 48 to 108 units above the foot of the bar, so it clears the position label,
    // which ends at 44.
    Object& kind = AddCard(bar, "Kind", {anchor::Bottom, {0, 48}, {200, 60}}, Card::Glass).Owner();
    garage.PolicePadge =
        AddSprite(kind, "PolicePadge", "PoliceBadgeiPhone", {anchor::Left, {12, 0}, {44, 44}});
    garage.PoliceType = AddLabel(kind, "PoliceType", "Police", {anchor::Right, {-12, 0}, {126, 44}},
                                 kHeading.Sized(30));

    garage.OriginalCar = world.Create("OriginalCar");
    // The police car hangs under OriginalCar, so whatever is done to that parent takes the whole
    // car along.
    garage.truck = garage.OriginalCar->AddChild("truck");
    const art::CarModel car = stage::ShowPoliceCar(*garage.truck, 1);
    garage.MyBody = car.body;
    garage.MyWheels = car.wheelRenderers;
    const std::vector<TextureRef> skins = art::PoliceSkins();
    // Skin 0 is left out of the sale, so item 0 of the garage is skin 1. The list of skins must
    // hold at least kLiveriesForSale + 1 entries, or the range runs past its end.
    garage.MyMaterial.assign(skins.begin() + 1, skins.begin() + 1 + kLiveriesForSale);

    garage.PatrolCarPos = world.Create("PatrolCarPos");
    garage.PatrolCarPos->SetRotation(stage::ShowRotation());
    for (int model = 0; model < kCivilianCarModels; ++model) {
        // These are recipes, not cars: a model is built when one is run on a fresh object. `model`
        // is captured by value because the recipes outlive the loop.
        garage.PatrolCars.push_back([model](Object& copy) {
            copy.name = "CarPatrolCar";
            stage::ShowCivilianCar(copy, model);
        });
    }
}

void BuildBikeGarage(World& world) {
    BuildSkinGarage<CustomiseBikeControlNGUI>(world, kBikes, stage::ShowBike,
                                              art::PoliceBikeSkins());
}

void BuildBoatGarage(World& world) {
    BuildSkinGarage<CustomiseBoatControlNGUI>(world, kBoats, stage::ShowBoat,
                                              art::PoliceBoatSkins());
}

void BuildHeliGarage(World& world) {
    using Garage = CustomiseHeliControlNGUI;
    auto& garage = stage::AddController(world).Add<Garage>();
    Furnish(garage.Owner(), garage.shelf, kHelis);
    garage.HeliMount = world.Create("HeliMount");
    for (int model = 0; model < kHeliModels; ++model) {
        garage.Helis[model] = [model](Object& copy) {
            // Names count from 1, so model 0 becomes "Heli01".
            copy.name = "Heli0" + std::to_string(model + 1);
            stage::ShowHeli(copy, model, model == Garage::kRaisedModel ? Garage::kRaise : 0);
        };
    }
    // The first helicopter is spawned here, so the loop must have filled the recipes by now.
    // `clone` keeps hold of the one on show.
    garage.clone = world.Spawn(garage.Helis[0], garage.HeliMount->Position());
}

}  // namespace vandrell
