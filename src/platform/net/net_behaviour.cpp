#include "platform/net/net_behaviour.h"

#include "platform/base/log.h"
#include "platform/net/network.h"
#include "platform/net/shared_objects.h"
#include "platform/scene/world.h"

namespace vandrell {

void NetIdentity::OnCreate() {
    heardAt_ = TheWorld().Now();
    Use<Network>().objects_->Enrol(*this);
}

double NetIdentity::Silence() const {
    return mine_ || id.owner == 0 ? 0 : TheWorld().Now() - heardAt_;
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
