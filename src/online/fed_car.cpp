#include "online/fed_car.h"

#include <charconv>

#include "core/tags.h"
#include "online/room_joiner.h"
#include "platform/audio/audio_source.h"
#include "platform/base/log.h"
#include "platform/net/protocol.h"

namespace vandrell {
namespace {

constexpr double kMass = 3000;  // kg
constexpr int kLastTunedModel = 10;
constexpr int kLeastTorque = 3000, kTorquePerModel = 100;  // N m
/// Steered and driven at the front; the handbrake holds all four.
constexpr WheelFits kFrontWheelDrive{
    {{40, true, true}, {40, true, true}, {0, false, true}, {0, false, true}}};

/// With a decimal point in any locale. Nothing for what is not finite, or too large to drive to.
std::optional<double> ReadNumber(std::string_view text) {
    const std::string digits = Trimmed(text);
    const char* end = digits.data() + digits.size();
    double number = 0;
    const auto [stop, error] = std::from_chars(digits.data(), end, number);
    const bool sound =
        error == std::errc() && stop == end && std::abs(number) <= wire::kMaxCoordinate;
    return sound ? std::optional(number) : std::nullopt;
}

void LogInvalid(Message<std::string> message, std::string_view text) {
    log::Warning("Ignored the invalid \"{}\" text \"{}\"", message.name,
                 wire::CleanStart(text, wire::kMaxPathBytes));
}

}  // namespace

const Operations& CarEnemyMultiPlayer::Answers() const {
    static const Operations table{
        On(msg::drivervalue, &CarEnemyMultiPlayer::drivervalue),
        On(msg::MyCars, &CarEnemyMultiPlayer::MyCars),
        On("Detonate", &CarEnemyMultiPlayer::Detonate),
    };
    return table;
}

void CarEnemyMultiPlayer::OnCreate() {
    body_ = Owner().Get<Body>();
    chassis.engine.automatic = false;
    chassis.fits = kFrontWheelDrive;
    if (!chassis.SetUp(Owner())) SetEnabled(false);
}

void CarEnemyMultiPlayer::drivervalue(const std::string& text) {
    const std::size_t comma = text.find(',');
    const auto z = ReadNumber(text.substr(0, comma));
    const auto velocity = comma == text.npos ? std::nullopt : ReadNumber(text.substr(comma + 1));
    if (!z || !velocity) return LogInvalid(msg::drivervalue, text);
    received_ = {*z, *velocity};
}

void CarEnemyMultiPlayer::MyCars(const std::string& text) {
    const std::optional<double> number = ReadNumber(text);
    if (!number) return LogInvalid(msg::MyCars, text);
    const auto model = static_cast<int>(*number);
    if (model >= 0 && model < std::ssize(MyMaterial) && MyMaterial[model]) {
        for (const auto& part : skinned) part->material.texture = MyMaterial[model];
    }
    body_->mass = kMass;
    // It revs like the player's car of that model, but pulls less. An unknown one is like the
    // first.
    const bool tuned = model >= 0 && model <= kLastTunedModel;
    chassis.engine.TuneFor(tuned ? model : 0);
    if (tuned) chassis.engine.maxTorque = kLeastTorque + kTorquePerModel * model;
}

void CarEnemyMultiPlayer::OnStep() {
    if (received_) {
        body_->velocity.z = received_->velocity;
        Owner().SetZ(received_->z);
    }
    Owner().SetX(kLane);
    chassis.Step(DeltaTime());
    // It drives on wherever it is put, whatever its wheels find there.
    chassis.onGround = true;
}

void CarEnemyMultiPlayer::OnTrigger(Object& other) {
    if (other.tag != tag::Finish) return;
    chassis.inputs.brake = chassis.inputs.motor = 0;
    SetEnabled(false);
    Detonate();
}

void CarEnemyMultiPlayer::Detonate() {
    body_->kinematic = true;
    Ref(Owner().Get<AudioSource>())->Stop();
    chassis.inputs.handbrake = 1;
}

}  // namespace vandrell
