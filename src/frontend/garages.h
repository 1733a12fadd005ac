#pragma once

#include <array>
#include <vector>

#include "core/progress.h"
#include "frontend/garage_shelf.h"
#include "platform/render/mesh_renderer.h"

// The four garages. They differ in their stock and in how a vehicle comes on show.
namespace vandrell {

extern const GarageStock kCarStock, kBikeStock, kBoatStock, kHeliStock;
inline constexpr std::array<Color, kBoatModels> kBoatTints{
    Rgb(0xffffff), Rgb(0xff00ff), Rgb(0x00ffff), Rgb(0x00ff00), Rgb(0xffeb04)};

/// Sells ten police liveries, then the civilian cars.
class CustomiseControlNGUI final : public Behaviour {
public:
    GarageShelf shelf{*this, kCarStock, [this](int index) { ChangeTruck(index); }};
    std::vector<TextureRef> MyMaterial;  ///< The liveries for sale.
    Ref<MeshRenderer> MyBody;
    std::array<Ref<MeshRenderer>, 4> MyWheels;
    Ref<Object> truck;        ///< The police car's turntable.
    Ref<Object> OriginalCar;  ///< The police car, hidden while a civilian one is on show.
    std::vector<Template> PatrolCars;
    Ref<Object> PatrolCarPos;
    Ref<Sprite> PolicePadge;
    Ref<Label> PoliceType;

    const Operations& Answers() const override;
    void OnStart() override;
    void OnFrame() override { shelf.HideNoticeWhenDue(); }

private:
    void OnEnable() override { shelf.FollowDrags(true); }
    void OnDisable() override { shelf.FollowDrags(false); }
    void ChangeTruck(int index);
    void PutOnLivery(int index);

    Ref<Object> CarPatrolCar;
};

/// Sells skins of the one motorbike.
class CustomiseBikeControlNGUI final : public Behaviour {
public:
    GarageShelf shelf{*this, kBikeStock, [this](int index) { ChangeTruck(index); }};
    std::vector<TextureRef> MyMaterial;
    Ref<MeshRenderer> MyBody;
    Ref<Object> truck;

    const Operations& Answers() const override;
    void OnStart() override;
    void OnFrame() override { shelf.HideNoticeWhenDue(); }

private:
    void OnEnable() override { shelf.FollowDrags(true); }
    void OnDisable() override { shelf.FollowDrags(false); }
    void ChangeTruck(int index);
};

/// Sells skins of the one boat, each with a tint.
class CustomiseBoatControlNGUI final : public Behaviour {
public:
    GarageShelf shelf{*this, kBoatStock, [this](int index) { ChangeTruck(index); }};
    std::vector<TextureRef> MyMaterial;
    Ref<MeshRenderer> MyBody;
    Ref<Object> truck;

    const Operations& Answers() const override;
    void OnStart() override;
    void OnFrame() override { shelf.HideNoticeWhenDue(); }

private:
    void OnEnable() override { shelf.FollowDrags(true); }
    void OnDisable() override { shelf.FollowDrags(false); }
    void ChangeTruck(int index);
};

/// Sells helicopters, each a model of its own.
class CustomiseHeliControlNGUI final : public Behaviour {
public:
    GarageShelf shelf{*this, kHeliStock, [this](int index) { ChangeTruck(index); }};
    std::array<Template, kHeliModels> Helis;
    Ref<Object> clone;  ///< The one on show.
    Ref<Object> HeliMount;

    /// One model hangs low under its origin, and is placed this much above the mount.
    static constexpr int kRaisedModel = 3;
    static constexpr double kRaise = 1.4;

    const Operations& Answers() const override;
    void OnStart() override { shelf.Open(); }
    void OnFrame() override { shelf.HideNoticeWhenDue(); }

private:
    void OnEnable() override { shelf.FollowDrags(true); }
    void OnDisable() override { shelf.FollowDrags(false); }
    void ChangeTruck(int index);
};

}  // namespace vandrell
