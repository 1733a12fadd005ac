/*
 * Buys things in the store and the garages and checks the cash, the ownership keys and the
 * messages that follow. Where a save must outlive a game or be shared, it lies in a temporary
 * folder, and a Prefs opened on that folder plays the second game or reads what reached the disk.
 * One test needs two games that can be killed, so it starts two playtest processes and talks to
 * them through Ask and Shown. The Garage tests run once for each Shelf, whose prices and noun give
 * the expected sums and keys.
 */
#include <fmt/core.h>
#include <sqlite3.h>

#include <climits>
#include <nlohmann/json.hpp>
#include <numeric>

#include "frontend/front_end.h"
#include "frontend/garages.h"
#include "net_support/process.h"

namespace vandrell {
namespace {

TEST(Store, EverythingSellsAtItsPriceAndIsStillOwnedAfterARestart) {
    constexpr std::array kPrices{1000, 3000, 7000, 11000, 16000};
    // What the cost label reads after each purchase: the price of the following tier, then "Full".
    // A store opened with all five tiers owned reads "Full!" instead.
    constexpr std::array kNextPrices{"$3000", "$7000", "$11000", "$16000", "Full"};
    struct Line {
        std::string handler, key, cost;
        std::array<int, 5> values;
    };
    // The tier number, 1 to 5, is appended to both handler and key, so CoinsHowFun01 must store 50
    // under CashHow01.
    const std::vector<Line> lines{
        {"CoinsHowFun0", "CashHow0", "CostCoinsHow", {50, 45, 35, 25, 15}},
        {"CashValFun0", "CashVal0", "CostCoinsVal", {7, 10, 15, 20, 25}},
        {"InvisibleHowFun0", "InvisibleHow0", "CostInvisibleHow", {60, 55, 50, 45, 40}},
        {"InvisibleDurFun0", "InvisibleDur0", "CostInvisibleDur", {15, 20, 25, 30, 35}},
        {"YieldHowFun0", "YieldHow0", "CostYieldHow", {35, 30, 25, 20, 15}},
        {"YieldDurFun0", "YieldDur0", "CostYieldDur", {15, 20, 25, 30, 35}},
    };
    const TempFolder folder;
    {
        // Six lines at 38,000 each take 228,000 and leave 50,001; the weapons then cost 15,000 and
        // 35,000. The last dollar is needed because the store sells only to a player who has more
        // than the price.
        int cash = 278'001;
        FrontEnd game("Store", {{"MyCash", cash}}, {.dataFolder = folder.Path()});
        for (const Line& line : lines) {
            for (int i = 0; i < 5; ++i) {
                game.Click(line.handler + std::to_string(i + 1));
                EXPECT_EQ(game.Cash(), cash -= kPrices[i]);
                EXPECT_EQ(game.Stored().GetInt(line.key + std::to_string(i + 1)), line.values[i]);
                EXPECT_EQ(game.Text(line.cost), kNextPrices[i]);
            }
        }
        game.Click("Weapon02Fun");
        EXPECT_EQ(game.Cash(), 35'001);
        game.Click("Weapon03Fun");
        EXPECT_EQ(game.Text("messagelabel"), "Purchase is done!");
    }
    // The first game has gone out of scope, so everything seen from here on comes from the folder.
    FrontEnd game("Store", {}, {.dataFolder = folder.Path()});
    EXPECT_EQ(game.Text("mycash"), "My Cash: $1");
    for (const Line& line : lines) {
        EXPECT_EQ(game.Text(line.cost), "Full!");
        EXPECT_EQ(game.Picture(line.key + "3"), "StoreUpgradeYesHiRes");
    }
    EXPECT_EQ(game.Text("CostWeapon02"), "Owned");
    EXPECT_EQ(game.Text("BuyWeapon03"), "bought");
}

TEST(Store, ARefusalSaysWhyAndChangesNothing) {
    struct Case {
        int cash;
        const char *handler, *answer;
    };
    // Naming Case in the first element lets the compiler deduce the list's type; the other rows
    // can then be bare braces.
    for (const Case& each : {
             // Cash equal to the price is still refused, here 1,000 for a tier that costs 1,000.
             // With INT_MIN, subtracting a price before comparing would overflow. The rows with
             // INT_MAX show that an earlier tier not yet bought, or an item already owned, is
             // refused however rich the player is.
             Case{1000, "YieldHowFun01", "Not enough cash!"},
             {35000, "Weapon03Fun", "Not enough cash!"},
             {INT_MIN, "CashValFun02", "Not enough cash!"},
             {INT_MAX, "CashValFun03", "you must purchase previous upgrade/s"},
             {INT_MAX, "CashValFun01", "you already have this upgrade!"},
             {INT_MAX, "Weapon02Fun", "you already have this weapon!"},
         }) {
        // Owning CashVal01 but not CashVal02 is what makes tier 2 a matter of cash, tier 3 out of
        // turn and tier 1 a repeat.
        FrontEnd game("Store", {{"MyCash", each.cash}, {"CashVal01", 7}, {"Weapon02", 50}});
        const Prefs::Values before = game.Stored().All();
        game.Click(each.handler);
        EXPECT_TRUE(game.Shows("internetmessage"));
        EXPECT_EQ(game.Text("messagelabel"), each.answer);
        // Comparing the whole save catches a stray key as well as a change in cash.
        EXPECT_EQ(game.Stored().All(), before);
    }
}

// A second game on the same save banks a level's takings, or spends, while this one shops.
TEST(Shopping, ASecondGameOnTheSameSaveKeepsWhatItBankedOrSpent) {
    struct Case {
        const char *scene, *handler;
        int opened, meanwhile, left;
        const char* answer;
    };
    // The sum on disk at the time of the click decides, not the one the game opened with: 5000 +
    // 800 - 1000 leaves 4800, while 20,000 - 5000 leaves exactly the weapon's price, which the
    // store refuses. In the garage 99,999 is one dollar short.
    for (const Case& each : {
             Case{"Store", "CoinsHowFun01", 5000, +800, 4800, "Upgrade is done!"},
             {"Store", "Weapon02Fun", 20000, -5000, 15000, "Not enough cash!"},
             {"Customise", "Buytruck", 100'000, +800, 800, "Got yourself a new car!"},
             {"Customise", "Buytruck", 100'000, -1, 99'999, "Not enough cash!"},
         }) {
        SCOPED_TRACE(fmt::format("{} {:+}", each.handler, each.meanwhile));
        const TempFolder folder;
        FrontEnd game(each.scene, {{"MyCash", each.opened}}, {.dataFolder = folder.Path()});
        {
            // What the second game leaves on disk.
            Prefs other(folder.Path());
            other.SetInt("MyCash", other.GetInt("MyCash") + each.meanwhile);
            other.EndFrame();
        }
        game.Step();
        game.Click(each.handler);
        EXPECT_EQ(game.Text("mycash"), "My Cash: $" + std::to_string(each.left));
        // The string_view makes this a comparison of text; two const char pointers would be
        // compared by address.
        EXPECT_EQ(game.Text(std::string_view(each.scene) == "Store" ? "messagelabel" : "message"),
                  each.answer);
        game.Step();
        // A new Prefs reads the folder itself, so a sum that only the running game knows would not
        // pass.
        EXPECT_EQ(Prefs(folder.Path()).GetInt("MyCash"), each.left);
    }
}

/// The answer of a game driven through playtest, past whatever else it prints.
nlohmann::json Ask(Process& game, const std::string& command) {
    game.WriteLine(command);
    for (;;) {
        const std::string line = game.ReadLine();
        // The first line that starts with a brace is taken for the answer, so a reply has to be
        // one JSON object on a single line.
        if (line.starts_with('{')) return nlohmann::json::parse(line);
    }
}

/// The text of a label on the screen.
std::string Shown(Process& game, std::string_view label) {
    // Fetches the whole screen again on each call, so the text is the one shown now. A label that
    // is not listed gives an empty string, which no expected message matches.
    const nlohmann::json ui = Ask(game, "ui");
    for (const auto& each : ui["labels"]) {
        if (each["name"].get<std::string>() == label) return each["text"].get<std::string>();
    }
    return "";
}

// Two games on one save, both open on the same offer, buy it in the same frame: the one whose tap
// reaches the save first pays, and the other shows it as owned and takes nothing.
TEST(Shopping, TwoGamesBuyingOneThingInTheSameFramePayOnce) {
    struct Case {
        const char *scene, *handler, *item, *message, *bought, *refused;
        int cash, price;
    };
    for (const Case& each : {
             Case{"Store", "CoinsHowFun01", "CashHow01", "messagelabel", "Upgrade is done!",
                  "you already have this upgrade!", 5000, 1000},
             {"Customise", "Buytruck", "Car01", "message", "Got yourself a new car!",
              "Already Owned!", 150'000, 100'000},
         }) {
        SCOPED_TRACE(each.scene);
        const TempFolder folder;
        {
            // The save is written and this Prefs is gone before either process starts, so both
            // open with the same cash.
            Prefs save(folder.Path());
            save.SetInt("MyCash", each.cash);
            save.EndFrame();
        }
        const std::vector<std::string> arguments{"--scene", each.scene, "--data-dir",
                                                 folder.Path()};
        Process one("playtest", arguments), two("playtest", arguments);
        // Both games have the offer open before either is clicked. Ask waits for each answer, so
        // the click in the first game is done before the second gets its own, which settles who
        // pays.
        for (Process* game : {&one, &two}) Ask(*game, "step 2");
        for (Process* game : {&one, &two}) Ask(*game, fmt::format("click {}", each.handler));
        EXPECT_EQ(Shown(one, each.message), each.bought);
        // After the car is paid for, 50,000 is left, less than its price, yet the answer is that
        // it is owned: ownership is looked at before cash.
        EXPECT_EQ(Shown(two, each.message), each.refused);
        const std::string left = fmt::format("My Cash: ${}", each.cash - each.price);
        EXPECT_EQ(Shown(one, "mycash"), left);
        EXPECT_EQ(Shown(two, "mycash"), left);
        // Each game's purchase or refusal is on disk already.
        one.Stop(SIGKILL);
        two.Stop(SIGKILL);
        // SIGKILL cannot be caught, so neither game could save anything on its way out; what is
        // read here was written earlier.
        const Prefs after(folder.Path());
        EXPECT_EQ(after.GetInt("MyCash"), each.cash - each.price);
        EXPECT_TRUE(after.Has(each.item));
    }
}

// Another game holds the save for longer than a purchase waits.
TEST(Shopping, ASaveKeptBusyBuysNothingAndTheNextTapBuys) {
    const TempFolder folder;
    FrontEnd game("Store", {{"MyCash", 5000}}, {.dataFolder = folder.Path()});
    game.Step();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((folder.Path() + "/progress.db").c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without changing anything. Other
    // connections cannot write until the COMMIT below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    game.Click("CoinsHowFun01");
    EXPECT_EQ(game.Text("messagelabel"), "The save is busy. Nothing was bought; try again.");
    EXPECT_EQ(game.Text("mycash"), "My Cash: $5000");
    // A refused purchase must not linger in the running game either, or the next tap would find
    // the upgrade owned.
    EXPECT_FALSE(game.Stored().Has("CashHow01"));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    game.Click("CoinsHowFun01");
    EXPECT_EQ(game.Text("messagelabel"), "Upgrade is done!");
    EXPECT_EQ(Prefs(folder.Path()).GetInt("MyCash"), 4000);
}

// One garage: its scene, the noun its keys and messages are built from, and the price of each
// vehicle in thousands, in the order of browsing. A price of 0 marks a free vehicle.
struct Shelf {
    std::string scene, noun;
    std::vector<int> thousands;
};
// GoogleTest finds this by argument lookup, and PrintToStringParamName uses its output in the test
// names. It must therefore stay unique for each shelf and hold only letters, digits and
// underscores.
void PrintTo(const Shelf& shelf, std::ostream* out) {
    *out << shelf.scene;
}
class Garage : public testing::TestWithParam<Shelf> {};

/// The key and the value that say which vehicle is in use.
std::pair<std::string, int> Current(const Shelf& shelf, int index) {
    // Bikes, boats and helicopters store the index from zero.
    if (shelf.noun != "Car") return {"My" + shelf.noun, index};
    // The cars share one shelf but two keys, both counted from one: index 9 is MyTruck 10, and
    // index 10 is MyPatrol 1.
    return index < 10 ? std::pair{"MyTruck", index + 1} : std::pair{"MyPatrol", index - 9};
}

TEST_P(Garage, EverythingSellsAtItsPriceAndIsStillOwnedAfterARestart) {
    const Shelf& shelf = GetParam();
    const TempFolder folder;
    // Walks from the first vehicle to the last. The visit has to click Buytruck, since the check
    // after it expects the vehicle on show to be the one in use. The walk also relies on the
    // garage opening at the first vehicle, whichever is in use.
    const auto browse = [&](FrontEnd& game, const std::function<void(int)>& visit) {
        for (int index = 0; index < std::ssize(shelf.thousands); ++index) {
            if (index > 0) game.Click("GoRight");
            visit(index);
            EXPECT_EQ(game.Offers("GoLeft"), index > 0);
            const auto [key, value] = Current(shelf, index);
            EXPECT_EQ(game.Stored().GetInt(key, -1), value);
        }
        EXPECT_FALSE(game.Offers("GoRight"));
        EXPECT_THAT(game.Errors(), testing::IsEmpty());
    };
    {
        // The cash is exactly the sum of the prices. Unlike the store, a garage sells at the exact
        // price, so the last purchase leaves 0.
        int cash = 1000 * std::reduce(shelf.thousands.begin(), shelf.thousands.end());
        FrontEnd game(shelf.scene, {{"MyCash", cash}}, {.dataFolder = folder.Path()});
        browse(game, [&](int index) {
            const int price = 1000 * shelf.thousands[index];
            EXPECT_EQ(game.Text("curpricegui"), price ? "$" + std::to_string(price) : "Free");
            EXPECT_EQ(game.Shows("owned"), price == 0);
            EXPECT_THAT(game.Picture("StatesGUI"), testing::HasSubstr("Stats0"));
            game.Click("Buytruck");
            EXPECT_EQ(game.Cash(), cash -= price);
            // A free vehicle gets no ownership key. The zero is put before every number, so the
            // tenth car is Car010.
            EXPECT_EQ(game.Stored().Has(shelf.noun + "0" + std::to_string(index + 1)), price > 0);
        });
    }
    FrontEnd game(shelf.scene, {}, {.dataFolder = folder.Path()});
    browse(game, [&](int) {
        EXPECT_EQ(game.Text("buy"), "Set");
        game.Click("Buytruck");
        EXPECT_EQ(game.Text("message"), "Sat Current " + shelf.noun + "!");
    });
    EXPECT_EQ(game.Text("mycash"), "My Cash: $0");
}

TEST_P(Garage, TooLittleCashBuysNothing) {
    // The second vehicle is the first one with a price on every shelf. For the cars this gives
    // 169,999 against 170,000.
    for (const int cash : {1000 * GetParam().thousands[1] - 1, INT_MIN}) {
        FrontEnd game(GetParam().scene, {{"MyCash", cash}});
        const Prefs::Values before = game.Stored().All();
        game.Click("GoRight");
        game.Click("Buytruck");
        EXPECT_EQ(game.Text("message"), "Not enough cash!");
        EXPECT_EQ(game.Stored().All(), before);
    }
}

// Another game on the same save bought the vehicle on show after this garage showed "Buy".
TEST_P(Garage, AVehicleBoughtMeanwhileIsAlreadyOwnedAndCostsNothing) {
    const TempFolder folder;
    const int cash = 1000 * GetParam().thousands[1];
    // With cash for two, a second payment would go through unnoticed by the cash check and leave 0
    // instead of the price of one.
    FrontEnd game(GetParam().scene, {{"MyCash", 2 * cash}}, {.dataFolder = folder.Path()});
    game.Click("GoRight");
    {
        Prefs other(folder.Path());
        other.AddInt("MyCash", -cash);
        other.SetBool(GetParam().noun + "02", true);
        other.EndFrame();
    }
    EXPECT_EQ(game.Text("buy"), "Buy");
    game.Click("Buytruck");
    EXPECT_EQ(game.Text("message"), "Already Owned!");
    EXPECT_EQ(game.Text("mycash"), "My Cash: $" + std::to_string(cash));
    EXPECT_EQ(game.Text("buy"), "Set");
}

TEST_P(Garage, ASwipeMovesByOneVehicle) {
    FrontEnd game(GetParam().scene);
    // Eight movements of 40 pixels make one stroke of 320, which moves one vehicle and not eight.
    // The stroke of 72 pixels is too short and stays on vehicle 2, from which the last one goes
    // back.
    for (const auto& [pixels, shown] : {std::pair{-40.f, "2 /"}, {-9.f, "2 /"}, {40.f, "1 /"}}) {
        game.Stroke({pixels, 0}, 8);
        game.Run(0.6);
        EXPECT_THAT(game.Text("position"), testing::StartsWith(shown)) << pixels;
    }
}

INSTANTIATE_TEST_SUITE_P(
    All, Garage,
    testing::Values(Shelf{"Customise", "Car", {100,  170,  290,  360,  470,  650,  720,  890,
                                               990,  1200, 1400, 1600, 1800, 2000, 2200, 2400,
                                               2600, 2800, 3000, 3200, 3400, 3600, 3800, 4000}},
                    Shelf{"CustomiseBike", "Bike", {0, 300, 450, 750, 1000}},
                    Shelf{"CustomiseBoat", "Boat", {0, 300, 450, 750, 1000}},
                    Shelf{"CustomiseHeli", "Heli", {0, 1700, 2900, 4300, 5900, 7900, 10000}}),
    testing::PrintToStringParamName());

TEST(CarGarage, OneCarIsOnShowAtATime) {
    FrontEnd game("Customise");
    const auto onShow = [&] {
        return std::ranges::count_if(game.TheWorld().Objects(), [](const auto& object) {
            return object->name == "Model" && object->IsActive();
        });
    };
    // Eleven clicks from index 0 reach index 11, the second car stored under MyPatrol. Two steps
    // back reach index 9, the last one stored under MyTruck, so the walk crosses the border both
    // ways.
    for (int index = 1; index <= 11; ++index) game.Click("GoRight");
    EXPECT_EQ(onShow(), 1);
    EXPECT_EQ(game.Text("PoliceType"), "RunAway");
    EXPECT_EQ(game.Picture("StatesGUI"), "TruckStats02");
    game.Click("GoLeft");
    game.Click("GoLeft");
    EXPECT_EQ(onShow(), 1);
    EXPECT_EQ(game.Picture("PolicePadge"), "PoliceBadgeiPhone");
    const auto& garage = game.The<CustomiseControlNGUI>();
    EXPECT_EQ(garage.MyBody->material.texture, garage.MyMaterial[9]);
}

TEST(OldSaves, VehiclesUpToTheOneInUseCountAsOwnedOnce) {
    FrontEnd game("CustomiseHeli", {{"MyHeli", 2}, {"MyBoat", 5}});
    // The first opening has already counted helicopters up to index 2 as owned. Raising the index
    // to 5 must not add Heli04 to Heli06 on the next opening.
    game.Stored().SetInt("MyHeli", 5);
    game.Open("CustomiseHeli");
    game.Open("CustomiseBoat");
    using testing::Key;
    // The list is exact. Heli01 is free and has no key, and MyBoat 5 lies past the last boat,
    // index 4, so no boat is granted.
    EXPECT_THAT(game.Stored().All(),
                testing::UnorderedElementsAre(
                    Key("Heli02"), Key("Heli03"), Key("SetPreviousPurchases3"),
                    Key("SetPreviousPurchases4"), Key("MyHeli"), Key("MyBoat"), Key("MyCash")));
}

}  // namespace
}  // namespace vandrell
