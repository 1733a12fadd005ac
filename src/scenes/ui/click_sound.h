#pragma once

#include "platform/scene/behaviour.h"

namespace vandrell {

/// Sounds a click when the button on its object is clicked.
class ClickSound final : public Behaviour {
public:
    const Operations& Answers() const override;

private:
    void Play();
};

}  // namespace vandrell
