/*
 * Runs what the player collects, crosses or breaks for money. The spinning pickups and the
 * floating text act on their own until their time is up, while the finish line and the pane wait
 * for messages. A breaking pane pays the object that the message names as its breaker, then has
 * FloatAmount show the same sum.
 */
#include "world/rewards.h"

#include "core/messages.h"
#include "platform/base/math.h"
#include "platform/render/camera.h"
#include "platform/render/text3d.h"
#include "platform/scene/world.h"

namespace vandrell {
namespace {

// Game seconds.
constexpr double kPickupLifetime = 10;
constexpr double kFinishLineLifetime = 10;
constexpr double kBrokenPaneLifetime = 3;
constexpr double kTextLifetime = 2;

constexpr double kPickupSpin = 100;  // degrees a second
constexpr double kTextRise = 10;     // units a second
constexpr int kPaneCash = 75;

}  // namespace

void CoinControl::OnCreate() {
    Owner().DestroyAfter(kPickupLifetime);
}

void CoinControl::OnFrame() {
    Owner().Turn(kPickupSpin * DeltaTime(), kAxisZ);
}

void PickupControl::OnCreate() {
    Owner().DestroyAfter(kPickupLifetime);
}

void PickupControl::OnFrame() {
    Owner().Turn(kPickupSpin * DeltaTime(), kAxisY);
}

const Operations& FinishLineControl::Answers() const {
    static const Operations table{
        On(msg::EmitFireWorks, [](FinishLineControl& line) { line.FireWorks->Emit(); }),
    };
    return table;
}

void FinishLineControl::OnStart() {
    Owner().DestroyAfter(kFinishLineLifetime);
}

const Operations& GlassBreakControl::Answers() const {
    static const Operations table{On(msg::BreakGlass, &GlassBreakControl::BreakGlass)};
    return table;
}

// The amount goes to the vehicle's run, as every payout does: into the balance that the HUD shows
// and the run saves, whichever vehicle it is.
void GlassBreakControl::BreakGlass(const Ref<Object>& breaker) {
    // A broken pane stays in the world for three more seconds, so a second message can still reach
    // it. The exchange sets the flag and tests its old value in one go, and only the first breaker
    // is paid.
    if (std::exchange(broken_, true)) return;
    for (const auto& shards : Emitter) shards->Emit();
    Ref(Owner().Get<AudioSource>())->PlayOnce(glassbreak);
    Send(breaker, msg::AddCash, kPaneCash);
    FloatAmount(points3d, Owner(), kPaneCash);
    if (sheet) sheet->SetActive(false);
    // Only the sheet vanishes at once; the object has to outlive it, because its own AudioSource
    // is still playing the sound.
    Owner().DestroyAfter(kBrokenPaneLifetime);
}

void Points3DControl::OnCreate() {
    Owner().DestroyAfter(kTextLifetime);
    Ref(Owner().Get<AudioSource>())->PlayOnce(pointssound);
}

void Points3DControl::OnFrame() {
    const Camera* camera = MainCamera(TheWorld());
    // Using the camera's up keeps the text climbing the screen when the view is tilted. In its 2
    // seconds it rises 10 * 2 = 20 units.
    Owner().Move((camera ? camera->Owner().Up() : kAxisY) * (kTextRise * DeltaTime()));
}

void FloatAmount(const Template& text, const Object& from, int dollars) {
    Object& copy = from.TheWorld().Spawn(text, from.Position());
    Ref(copy.Get<Text3D>())->text = "$" + std::to_string(dollars);
}

}  // namespace vandrell
