#pragma once

#include "platform/base/log.h"
#include "platform/scene/object.h"

namespace vandrell {

/// Runs a call into a component. The use of an empty Ref ends the call with an error in the log.
template <class Call>
void Guarded(const Component& component, const Call& call) {
    try {
        call();
    } catch (const EmptyRef& slip) {
        log::Error("{} on \"{}\" {}", component.ClassName(), component.Owner().name, slip.what());
    }
}

}  // namespace vandrell
