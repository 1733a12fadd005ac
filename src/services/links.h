#pragma once

#include <string>

#include "platform/scene/behaviour.h"

namespace vandrell {

/// On a button: opens a web page.
class OpenURL final : public Behaviour {
public:
    std::string URLAddress;

    const Operations& Answers() const override;

private:
    void OnClick();
};

/// On a button: begins a feedback mail.
class OpenEmailComposer final : public Behaviour {
public:
    std::string EmailAddress;

    const Operations& Answers() const override;

private:
    void OnClick();
};

}  // namespace vandrell
