#include "platform/net/net_behaviour.h"

#include "platform/base/log.h"
#include "platform/net/network.h"
#include "platform/net/shared_objects.h"
#include "platform/scene/world.h"

namespace vandrell {
namespace {

// Game seconds. A copy goes on by its owner's last news when that game has died, and until the
// room notices, a touch with it would still catch a car or wreck one. States come every 1/30 s
// and may be lost, and a frame puts up to 1/60 s on a gap: only seven lost in a row make one
// longer than this. A line that loses one in twenty does that about once in a billion ticks; a
// delay only shifts them all.
constexpr double kOwnerGone = 0.25;

}  // namespace

void NetIdentity::OnCreate() {
    heardAt_ = TheWorld().Now();
    Use<Network>().objects_->Enrol(*this);
}

bool NetIdentity::IsGone() const {
    return !mine_ && id.owner != 0 && TheWorld().Now() - heardAt_ > kOwnerGone;
}

void NetIdentity::OnDestroy() {
    Use<Network>().objects_->Withdraw(*this);
}

const Operations& NetBehaviour::RemoteCalls() const {
    static const Operations none;
    return none;
}

Network& NetBehaviour::Net() const {
    return Use<Network>();
}

bool NetBehaviour::IsOwnedHere() const {
    const NetIdentity* identity = Owner().Get<NetIdentity>();
    return identity && identity->IsMine();
}

void NetBehaviour::CallByName(CallTarget target, std::string_view name, CallArgument argument) {
    if (const NetIdentity* identity = Owner().Get<NetIdentity>()) {
        Net().objects_->Call(*identity, target, name, std::move(argument));
    } else {
        log::Error("\"{}\" has no network identity to call \"{}\" with", Owner().name, name);
    }
}

}  // namespace vandrell
