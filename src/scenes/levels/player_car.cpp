/*
 * Builds the car that the player drives, police or civilian, and the police car that pursues it.
 * The art model comes first, because FitCar passes it on to FitPlayer for the box, exhausts and
 * lights. The builders then add wheels, bodies and guns, and may replace what FitCar has set, so
 * its call must stay ahead of theirs.
 */
#include "scenes/levels/player_car.h"

#include "art/vehicles/cars.h"
#include "core/keys.h"
#include "core/layers.h"
#include "core/tags.h"
#include "platform/prefs/prefs.h"
#include "scenes/levels/items.h"
#include "scenes/levels/player.h"
#include "scenes/levels/stage.h"
#include "scenes/levels/traffic.h"
#include "world/pursuer.h"
#include "world/weapons.h"

namespace vandrell {
namespace {

constexpr double kPursuerWheelSpin = -1100;  // degrees/s
// After a crash it aims for 4 units behind the player, and must be long enough to touch there.
constexpr art::Extent kPursuerBox{{0, 0.9, 0}, {2, 1.2, 5}};
constexpr double kPursuerSirenGain = 0.6;

// The rig is part of the Car component, so that is added before FitPlayer can fill it.
Car& FitCar(Object& object, const art::CarModel& model) {
    object.name = "Car";
    auto& car = object.Add<Car>();
    FitPlayer(object, car.rig, model).useGravity = true;
    car.rig.CarTemplate = BuildRoadCar;
    car.rig.Bus = BuildRoadBus;
    car.rig.Truck = BuildRoadTruck;
    return car;
}

// Relies on the order of the model's wheels: front left, front right, back left, back right.
void UseWheelsOf(const art::CarModel& model, Car& car) {
    car.wheelFL = model.wheels[0];
    car.wheelFR = model.wheels[1];
    car.wheelBL = model.wheels[2];
    car.wheelBR = model.wheels[3];
}

// The order of this table is the order of car.Guns. It differs from that of the model's mounts:
// the minigun is gun 1 but stands on mount 2, and the rocket launcher is gun 2 on mount 1.
void Arm(Car& car, const art::CarModel& model) {
    const std::array<std::pair<art::Gun, Vec3>, 3> mounts{{
        {art::Gun::MachineGun, model.gunMounts[0]},
        {art::Gun::Minigun, model.gunMounts[2]},
        {art::Gun::RocketLauncher, model.gunMounts[1]},
    }};
    for (std::size_t i = 0; i < mounts.size(); ++i) {
        const auto& [kind, foot] = mounts[i];
        // The model gives the foot of a gun, while AddGun wants the muzzle, hence the height and
        // the shift along z.
        GunControl& gun =
            AddGun(car.Owner(), kind, foot + Vec3(0, art::kGunHeight, -art::kGunSetback));
        gun.IsCrimeFighting = true;
        car.Guns[i] = gun.Owner();
    }
}

}  // namespace

Car& BuildPoliceCar(Object& object, bool armed) {
    // Read once and used for both the model and its skins, so that the two agree.
    const int livery = object.TheWorld().Use<Prefs>().GetInt(key::MyTruck);
    const art::CarModel model = art::BuildPoliceCar(object, livery);
    Car& car = FitCar(object, model);
    UseWheelsOf(model, car);
    car.MyMaterial = art::PoliceSkins(livery);
    car.carbody = model.body;
    car.carwheel01 = model.wheelRenderers[0];
    car.carwheel02 = model.wheelRenderers[1];
    car.carwheel03 = model.wheelRenderers[2];
    car.carwheel04 = model.wheelRenderers[3];
    if (armed) Arm(car, model);
    return car;
}

Car& BuildCivilianCar(Object& object, int chosen, CarBuilder body) {
    std::vector<Ref<Object>> holders;
    std::vector<art::CarModel> models;
    for (int i = 0; i < art::kCivilianCars; ++i) {
        holders.emplace_back(object.AddChild("PatrolCar"));
        // The other bodies get an empty model, which keeps the lists below at full length, so that
        // an index means the same body in each of them.
        models.push_back(i == chosen ? body(*holders.back(), i) : art::CarModel{});
        // The first holder is the active one whatever was chosen. With 2 chosen, the body that was
        // built stays hidden until its holder is activated.
        holders.back()->SetActive(i == 0);
    }

    // Has to be the chosen model, the only one with a real box and exhausts. A choice outside the
    // range makes at() throw.
    Car& car = FitCar(object, models.at(chosen));
    // The car starts out as body 0, like the active holder. If another was chosen, these fields
    // come from an empty model, and the real parts are in the lists below, at the chosen index.
    UseWheelsOf(models[0], car);
    car.rig.shader1 = models[0].normal;
    car.rig.shader2 = models[0].seeThrough;
    // Replaces the road cars set by FitCar. The bus and the truck stay.
    car.rig.CarTemplate = BuildPoliceTraffic;
    car.PatrolCars = holders;
    for (const art::CarModel& model : models) {
        car.BodyNormal.push_back(model.normal);
        car.BodyInvisible.push_back(model.seeThrough);
        car.PatrolFrontLeftWheel.push_back(model.wheels[0]);
        car.PatrolFrontRightWheel.push_back(model.wheels[1]);
        car.PatrolBackLeftWheel.push_back(model.wheels[2]);
        car.PatrolBackRightWheel.push_back(model.wheels[3]);
    }
    car.SpeedArrow = BuildSpeedArrow;
    car.SlowArrow = BuildSlowArrow;
    return car;
}

void BuildPursuer(Object& pursuer, int shown) {
    pursuer.name = "Pursuer";
    pursuer.tag = tag::Cars;
    pursuer.layer = layer::Traffic;
    AddBox(pursuer, kPursuerBox, LayerMask::Of(layer::Player));
    AddTrafficBody(pursuer);
    AudioSource& siren = AddLoop(pursuer, art::Sfx::Siren);
    siren.autoplay = true;
    siren.gain = kPursuerSirenGain;

    auto& police = pursuer.Add<PoliceBhindPlayer>();
    police.fireburning = art::Sound(art::Sfx::Burning);
    for (int i = 0; i < art::kPursuers; ++i) {
        Object& holder = pursuer.AddChild("PoliceCar");
        holder.SetActive(i == 0);
        police.PoliceCars.emplace_back(holder);
    }
    // As with the civilian car, each body has a holder but only this one is filled. The spinner
    // sits on the holder too, beside the wheels it turns.
    Object& holder = *police.PoliceCars.at(shown);
    const art::CarModel model = art::BuildPursuer(holder, shown);
    auto& spinner = holder.Add<WheelsRotate>();
    spinner.MyWheels.assign(model.wheels.begin(), model.wheels.end());
    spinner.speed = kPursuerWheelSpin;
}

}  // namespace vandrell
