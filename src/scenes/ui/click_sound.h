#pragma once

#include "platform/base/signal.h"
#include "platform/scene/component.h"

namespace vandrell {

/// Sounds a click when a finger clicks the button on its object.
class ClickSound final : public Component {
    void OnEnable() override;
    void OnDisable() override { clicks_.reset(); }
    void Play();

    Subscription clicks_;
};

}  // namespace vandrell
