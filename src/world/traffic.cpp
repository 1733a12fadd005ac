// Traffic on the move: its placement, its paint and the suspect's flight.
#include "world/traffic.h"

#include <algorithm>

#include "core/levels.h"
#include "core/messages.h"
#include "core/tags.h"

namespace vandrell {
namespace {

constexpr int kCleanSkins = 12;
constexpr int kFirstSmashedSkin = 13;

// Grey is there twice, and an opaque hull shows the clear colour as black.
constexpr std::array<Color, 11> kTints{{{0, 0, 0, 1},
                                        {0, 0, 1, 1},
                                        {0, 0, 0, 0},
                                        {0, 1, 1, 1},
                                        {0.5f, 0.5f, 0.5f, 1},
                                        {0, 1, 0, 1},
                                        {0.5f, 0.5f, 0.5f, 1},
                                        {1, 0, 1, 1},
                                        {1, 0, 0, 1},
                                        {1, 1, 1, 1},
                                        {1, 0.92156863f, 0.015686275f, 1}}};

}  // namespace

void Traffic::Start() {
    Place();
    player_ = PlayerVehicle::Find(behaviour_.TheWorld());
    body_ = Self().Get<Body>();
    damage.Prepare();
    speedrate_ = kind_.route.speedrate.In(behaviour_.SceneName());
    const auto level = FindLevel(behaviour_.SceneName());
    isCrimeFighting_ = level && level->mode == Mode::CrimeFighting;
}

void Traffic::Place() {
    if (IsCar()) marker.Hide();
    lane_ = PlaceInDrawnLane(Self(), kind_.lane);
    gaveWay_ = false;
    DrawPaint();
}

void Traffic::DrawPaint() {
    Random& chance = behaviour_.Chance();
    if (kind_.paint == TrafficPaint::Palette) {
        const TextureRef& skin = mycolors.at(chance.Int(0, kCleanSkins));
        for (const auto& part : vehicle) part->material.texture = skin;
    } else if (kind_.paint == TrafficPaint::Tint) {
        const Color tint = kTints[chance.Int(0, 2 * kTints.size()) / 2];
        for (const auto& part : vehicle) part->material.color = tint;
    }
}

void Traffic::WearSmashedSkin() {
    TextureRef& skin = vehicle.at(0)->material.texture;
    // A tinted vessel's list ends in its smashed skin, which goes on the hull itself: changing the
    // list alone, which nothing reads again, would leave the wreck looking whole.
    std::size_t smashed = mycolors.size() - 1;
    if (kind_.paint == TrafficPaint::Palette) {
        const auto clean = std::ranges::find(mycolors, skin) - mycolors.begin();
        if (clean < kCleanSkins) smashed = kFirstSmashedSkin + clean;
    }
    skin = mycolors.at(smashed);
}

void Traffic::Step() {
    Object& self = Self();
    if (race_ == Race::Stopped) {
        if (damage.IsSmashed()) kind_.slide.Step(self, lane_);
        return;
    }
    const double trafficSpeed = player_.Speed() / speedrate_;
    if (player_.Lead(self) > kind_.route.passedAt && !damage.IsSmashed()) {
        SendSilent(player_.object, IsCar() ? msg::GotAway : msg::GotAwayBus, self);
        health_ = kFullHealth;
    }

    if (race_ == Race::Ended) {
        LieAsWreck();
    } else {
        if (gotChoosen_) {
            Flee(trafficSpeed);
        } else {
            self.Move(kAxisZ * (trafficSpeed * behaviour_.DeltaTime()));
        }
        StandUpright(self, *body_, kind_.rideHeight);
    }

    if (damage.IsSmashed()) {
        kind_.slide.Step(self, lane_);
    } else if (!GivenPoints) {
        KeepLane(self, lane_, kind_.lane);
    }
}

void Traffic::Flee(double trafficSpeed) {
    Object& self = Self();
    const double now = behaviour_.Now();
    const auto distance = [&] {
        return glm::distance(player_.object->Position(), self.Position());
    };
    const double pace = kind_.flight.speedsUp ? speedUps_.Pace(now, distance(), speedrate_)
                                              : speedrate_ - kind_.flight.lag;
    self.Move(-kAxisZ * (trafficSpeed * pace * behaviour_.DeltaTime()));
    speedUps_.Moved(distance());

    // It looks as far ahead as the player drives in a second.
    const std::string_view ahead = TagAhead(self, player_.Speed());
    if ((ahead == tag::Cars || ahead == tag::Buses) && dodge_.Take(now, kDodgeGap)) {
        lane_ = Other(lane_);
    }
}

void Traffic::LieAsWreck() {
    if (kind_.end.hidesArrow) marker.arrow->SetEnabled(false);
    if (kind_.end.tumble == 0) return;
    const double degrees = -LaneX(lane_, kind_.end.tumble) * behaviour_.DeltaTime();
    Self().SetRotation(AngleAxis(degrees, kAxisX) * Self().Rotation());
}

void Traffic::Choosen() {
    gotChoosen_ = true;
    marker.Show(Self(), kind_.flight.camera);
    if (kind_.flight.speedsUp)
        speedUps_ = SpeedUps(behaviour_.Chance().Int(1, 4), isCrimeFighting_);
}

void Traffic::SetMyNewPos(double z) {
    Place();
    Self().SetZ(z);
}

void Traffic::GiveWay() {
    if (gaveWay_ || gotChoosen_) return;
    gaveWay_ = true;
    lane_ = Other(lane_);
}

void Traffic::StopAll() {
    // The road stands still from now on. The component stays on all the same, so that a wreck,
    // even one knocked in the very contact that ended the run, still comes to rest by the road.
    damage.Silence();
    race_ = Race::Stopped;
}

}  // namespace vandrell
