#pragma once

#include <optional>
#include <vector>

#include "car/chassis.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/behaviour.h"

namespace vandrell {

namespace msg {
/// "z,vz": a place and a velocity along the road.
inline constexpr Message<std::string> drivervalue{"drivervalue"};
/// A model's number.
inline constexpr Message<std::string> MyCars{"MyCars"};
}  // namespace msg

/// A rival on a lane of its own, whose progress comes from outside as texts. The chassis only
/// settles its body, wheels and engine sound. Its object needs a Body and an AudioSource.
class CarEnemyMultiPlayer final : public Behaviour {
public:
    static constexpr double kLane = 7.137651;

    Chassis chassis;
    std::vector<Ref<MeshRenderer>> skinned;  ///< The body and the four wheels.
    std::vector<TextureRef> MyMaterial;      ///< By model.

    const Operations& Answers() const override;
    void OnStep() override;
    void OnTrigger(Object& other) override;

private:
    struct Progress {
        double z, velocity;
    };

    void OnCreate() override;
    void drivervalue(const std::string& text);
    void MyCars(const std::string& text);
    void Detonate();

    Ref<Body> body_;
    std::optional<Progress> received_;  ///< It holds until the next one comes.
};

}  // namespace vandrell
