// A quay with the props and the developer aids on it, under the overlays.
#include "art/kit/store.h"
#include "art/places/buildings.h"
#include "art/places/plants.h"
#include "art/props/landmarks.h"
#include "art/props/pickups.h"
#include "art/vehicles/boats.h"
#include "art/vehicles/cars.h"
#include "art/vehicles/heavy.h"
#include "art/vehicles/motorbikes.h"
#include "hud/overlays.h"
#include "platform/outside/device.h"
#include "platform/render/text3d.h"
#include "scenes/levels/items.h"
#include "scenes/levels/stage.h"
#include "scenes/workshop/bench.h"
#include "world/arrows.h"
#include "world/developer_aids.h"
#include "world/floating_hull.h"
#include "world/props.h"

namespace vandrell {
namespace {

// Taken from the floating hull's own constant, so that the drawn sea and the water that lifts the
// boat are at one height.
constexpr double kWater = FloatingGameEntity::kWaterHeight;
constexpr double kDeck = kWater + 1.5;
// Shared by the camera and the captions, which lean back by the same angle to face it squarely.
constexpr double kCameraPitch = 22;
// Matches the keys 1-6 that the caption of the stand names.
constexpr int kSwitchedModels = 6;

constexpr std::string_view kBeltStripes =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32">
<rect width="32" height="32" fill="#2a3147"/><path d="M0 22L16 6L32 22V32L16 16L0 32Z" fill="#ffc933"/></svg>)";

// The mesh is cached under its name, so a box of another size or colour needs a name of its own.
MeshRef BoxMesh(const std::string& name, Vec3f size, Color color) {
    return art::CachedMesh("showroom " + name,
                           [&](art::MeshBuilder& b) { b.Use(color).BevelledBox({}, size, 0.1f); });
}

void DrawQuay(art::MeshBuilder& b) {
    // The slab's top is at 0, so the object's height is the height of the deck. It reaches down to
    // -4, which is 2.5 below the water, and its front edge is at z = 2.
    b.Use(art::kConcrete).Box({0, -2, -100}, {400, 4, 204});
    b.Use(Rgb(0xf2c230)).Box({0, 0, 1.4f}, {400, 0.1f, 0.4f});
    b.Use(Rgb(0x6fb04c)).Box({0, 0, -122}, {400, 0.2f, 190});
    // The seed is fixed, so the palms stand in the same places on each run.
    Random chance(3);
    for (float x = -60; x <= 60; x += 8) {
        b.Use(art::kIron).Cylinder({x, 0, 0.7f}, {x, 0.6f, 0.7f}, 0.28f);
        // Sixteen bollards line the edge, but those at -12, -4, 4 and 12 get no palm, which keeps
        // the middle open behind the exhibits. The depths from -44 to -29 lie within the grass,
        // which begins at -27.
        if (std::abs(x) > 18) DrawProp(b, art::Palm, {x, 0, chance.Float(-44, -29)}, chance);
    }
}

void AddQuay(World& world) {
    art::AddSurroundings(world, art::Place::Florida, art::Hour::Day);
    art::AddMesh(world.Create("Quay", kAxisY * kDeck), "Deck",
                 art::CachedMesh("showroom quay", DrawQuay))
        .castsShadow = false;
    const MeshRef sea = art::CachedMesh("showroom sea", [](art::MeshBuilder& b) {
        b.Use(Rgb(0x1c8fc4)).Disc({}, {0, 1, 0}, 700);
    });
    art::AddMesh(world.Create("Sea", kAxisY * kWater), "Water", sea, {}, {.water = true})
        .castsShadow = false;
}

/// An object on the quay, with a caption on the ground before it.
Object& AddExhibit(World& world, std::string caption, double x, double z, double yaw = 0) {
    // The caption lies 2.6 nearer the camera than its exhibit, and is turned by 180 degrees to be
    // read from there.
    Object& sign = world.Create("Caption", {x, kDeck - 0.2, z + 2.6});
    sign.SetRotation(Euler(kCameraPitch, 180, 0));
    auto& text = sign.Add<Text3D>();
    text.text = caption;
    text.height = 0.75;

    // The caption is moved from here, so the sign must have taken its copy before.
    Object& exhibit = world.Create(std::move(caption), {x, kDeck, z});
    exhibit.SetRotation(Euler(0, yaw, 0));
    return exhibit;
}

void AddVehicles(World& world) {
    Object& stand = AddExhibit(world, "Keys 1-6, Space, P", 0, -5, 125);
    auto& keys = stand.Add<CycleCarsAlternative>();
    for (int model = 0; model < kSwitchedModels; ++model) {
        // All twelve cars share one spot on the stand. The two lists run in step: cars[2] and
        // carsPolice[2] are both model 2.
        art::BuildCivilianCar(*keys.cars.emplace_back(stand.AddChild("Civilian")), model);
        art::BuildPursuer(*keys.carsPolice.emplace_back(stand.AddChild("Police")), model);
    }

    // Holds the shared skins for the cars and for the bus.
    Object& skins = world.Create("Skins");
    skins.Add<CarTextures>().MyMaterial = art::TrafficSkins();
    Object& car = AddExhibit(world, "Drawn skin", -13, -19, 140);
    auto& carSkin = car.Add<CarGrabTextures>();
    carSkin.MyBody = {art::BuildTrafficCar(car, 1).body};
    carSkin.MyMaterial = art::TrafficSkins();
    Object& marker = car.AddChild("Marker");
    const art::SuspectMarker looks = art::AddSuspectMarker(marker, kAxisY);
    looks.arrow->Owner().Add<ArrowControl>();
    // The flash is switched off, which leaves the arrow and its control to be looked at.
    looks.flash->SetEnabled(false);

    Object& bus = AddExhibit(world, "Shared skin", 2, -21, 100);
    const art::HeavyModel model = art::BuildBus(bus, 0);
    // The list holds one skin, the texture that the bus was built with. The bus itself is handed
    // its body but no skins, unlike the car above, which carries a list of its own.
    skins.Add<BussTextures>().MyMaterial = {model.body->material.texture};
    bus.Add<BussGrabTextures>().MyBody = {model.body};

    Object& bike = AddExhibit(world, "Looped clip", -8.5, -4, 110);
    auto& loop = bike.Add<PlaySimpleAnimationClip>();
    loop.Target = art::BuildPoliceBike(bike).animator;
    loop.ClipName = "BikeWhellieUp";
    loop.speed = 1;
}

void AddFixtures(World& world) {
    // The wave goes on the object that BuildFlag returns, not on the exhibit that holds it.
    auto& wave = art::BuildFlag(AddExhibit(world, "Flag", 14, -19)).Owner().Add<FlagWave>();
    wave.randomize = true;
    wave.speed = 6;

    // What comes back is the head of the pole, so the turning and the flares apply to that part
    // alone.
    Object& head = art::BuildSirenPole(AddExhibit(world, "Beacon", -20, -15));
    head.Add<SirenPoleRotate>();
    head.Add<LensFlare>().color = ui::kRed;
    head.Add<Flare>();

    const MeshRef strip = art::CachedMesh("showroom belt", [](art::MeshBuilder& b) {
        // The turn lays the panel flat, and its offset of 0.1 becomes height, which keeps the
        // strip from lying in the same plane as the deck.
        b.Turn(-90, {1, 0, 0}).Panel({0, 0, 0.1f}, {2.6f, 5.2f}, {0, 0, 1, 3});
    });
    const Material stripes{art::SvgTexture("showroom stripes", kBeltStripes, {128, 128}, true)};
    art::AddMesh(AddExhibit(world, "Belt", -14.5, -4), "Strip", strip, {0, 0, -1}, stripes)
        .Owner()
        .Add<ScrollngFloor>();

    Object& house = world.Create("House", {0, kDeck, -40});
    house.Add<BuidingLeftOrRight>();
    art::AddMesh(house, "Walls", art::CachedMesh("showroom house", [](art::MeshBuilder& b) {
                     Random chance(2);
                     DrawProp(b, art::Farmhouse, {}, chance);
                 }));
}

void AddLooseThings(World& world) {
    // Each size serves both the mesh and the collider, so what is seen is also what is hit.
    constexpr Vec3f kPad{2.6f, 0.7f, 2.6f}, kCrate{1.6f};
    Object& pad = AddExhibit(world, "Sprung pad", 13.5, -4);
    pad.Add<MeshRenderer>().SetMesh(BoxMesh("pad", kPad, ui::kBlue));
    AddBox(pad, {{}, kPad}, kAllLayers).bounce = 1;
    pad.Add<SpringDown>();

    // Measured from the middle of the pad. With the pad's top at 0.35 and a radius of 0.5, the
    // ball falls 3.15 before it first touches.
    Object& ball = world.Create("Ball", pad.Position() + kAxisY * 4.0);
    ball.Add<MeshRenderer>().SetMesh(art::CachedMesh("showroom ball", [](art::MeshBuilder& b) {
        b.Use(ui::kRed, 0, 0.6f).Sphere({}, 0.5f, 14);
    }));
    auto& round = ball.Add<Collider>();
    round.shape = Collider::Shape::Sphere;
    round.bounce = 0.95;
    ball.Add<Body>();
    ball.Add<ConstrainMotion>().yMotion = false;

    Object& crate = AddExhibit(world, "Drag me", 8, -4, 25);
    // A box is centred on its object, so the crate is raised by half its height, 0.8, to stand on
    // the deck. The pad is left half sunk.
    crate.Move(kAxisY * (kCrate.y / 2.0));
    crate.Add<MeshRenderer>().SetMesh(BoxMesh("crate", kCrate, Rgb(0xe0b070)));
    AddBox(crate, {{}, kCrate}, {});
    crate.Add<DragTransform>();
}

// It is dropped askew, and weighs as much as the water that its hull displaces at the waterline.
void AddFloatingBoat(World& world) {
    // Sets both the hull's place and its mass, so the two stay in agreement when it is changed.
    constexpr float kDraught = 0.45f;
    Object& boat = world.Create("Hull", {2, kWater + 3, 5.5});
    boat.SetRotation(Euler(8, 80, 20));
    const Vec3f plan = art::BuildTrafficBoat(boat, 1).box.size;
    // The box runs from -0.45 to 0.95 in height. The boat's origin is thus at the water's surface
    // when it floats level at its draught.
    const art::Extent hull{{0, 0.7 - kDraught, 0}, {plan.x, 1.4, plan.z}};
    AddBox(boat, hull, {});
    auto& body = boat.Add<Body>();
    body.mass = buoyancy::kWaterDensity * plan.x * plan.z * kDraught;
    // The origin is 0.25 below the middle of the box, and the low weight helps the boat to right
    // itself after the drop.
    body.centerOfMass = Vec3(0);
    // The hull that floats is this plain box, not the drawn boat, and it is the same box as the
    // collider's.
    art::MeshBuilder b;
    b.Box(hull.center, hull.size);
    boat.Add<FloatingGameEntity>().m = b.Share();
}

/// An icon in a row along the top of a 480 x 320 screen, which starts clear.
template <class Fader>
Object& AddFader(World& world, const char* icon, int place) {
    // Icons are 26 wide and step left by 32. Place 0 ends at 470 and its top is at 310, so it
    // keeps 10 clear of both edges; place 4 starts at 316.
    ScreenTexture& picture =
        AddOverlay(world, icon, SpriteTexture(icon), {444 - 32.f * place, 284, 26, 26});
    picture.color = ui::kNavy.WithAlpha(0);
    return picture.Owner().Add<Fader>().Owner();
}

template <class Item>
void AddTurned(World& world, const char* sprite, double x, float angle) {
    // The size is read once, when the scene is built, and the position is in pixels. On a screen
    // of 480 x 320, a picture at 0.88 is centred on about (422, 288) and is 32 across.
    const Vec2 screen = world.Use<Device>().screenSize;
    TurnedPicture& picture =
        world.Create(sprite, {screen.x * x, screen.y * 0.9, 0}).Add<Item>().picture;
    picture.texture = SpriteTexture(sprite);
    picture.size = Vec2(screen.y / 10);
    picture.angle = angle;
}

void AddOverlays(World& world) {
    // Three of the faders are kept because the levers below send to them; the other two have no
    // lever.
    Object& once = AddFader<GUIControl>(world, "IconSiren", 0);
    Object& onDemand = AddFader<GUIControlInOutDemand>(world, "IconBolt", 1);
    Object& blur = AddFader<SpeedBlurControl>(world, "IconGauge", 2);
    AddFader<GUIControlTricks>(world, "IconWheelie", 3);
    AddFader<GUIControlInOut>(world, "IconStar", 4);
    AddTurned<RotatableGuiItem>(world, "Pointer", 0.88, 45);
    AddTurned<RotatableGuiItem2>(world, "Coin", 0.95, -20);

    Object& layout = world.Create("Layout");
    layout.Add<GUITextureAutoResolutionAdjust>();
    layout.Add<ButtonsCorrect>().Buttons = {
        AddOverlay(world, "Doubled", SpriteTexture("IconWrench"), {186, 6, 12, 12})};
    layout.Add<ShowFps>();

    auto& status = world.Create("Status").Add<ScreenText>();
    status.pixelOffset = {5, 25};
    Object& receiver = world.Create("Receiver");
    receiver.Add<GCTestObject>().statusText = status;

    // Operations are named by plain text, so the spelling counts: the gauge is sent Fadein, the
    // other two FadeIn.
    AddLevers(world, "Workshop: showroom",
              {{"Siren in", {once, "FadeIn"}},
               {"Siren out", {once, "FadeOut"}},
               {"Pulse bolt", {onDemand, "FadeIn"}},
               {"Flip gauge", {blur, "Fadein"}},
               {"Send text", {receiver, "receiveTime", std::string("Received.")}}});
}

}  // namespace

void BuildShowroom(World& world) {
    AddQuay(world);
    // From 13 above the deck, a view tilted down by 22 degrees meets it about 32 ahead, near z =
    // -10, in the midst of the exhibits.
    AddCameraObject(world, {.pitch = kCameraPitch, .fieldOfView = 50})
        .SetPosition({3, kDeck + 13, 22});
    AddVehicles(world);
    AddFixtures(world);
    AddLooseThings(world);
    AddFloatingBoat(world);
    AddOverlays(world);
}

}  // namespace vandrell
