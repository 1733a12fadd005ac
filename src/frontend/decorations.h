#pragma once

#include <array>

#include "platform/input/input.h"
#include "platform/ui/overlay.h"
#include "platform/ui/widgets.h"

// Small self-running dressing for the front-end screens.
namespace vandrell {

/// Waits, sinks into place and then bobs for ever.
class MenuCarControl final : public Behaviour {
public:
    const Operations& Answers() const override;
    void OnFrame() override;

private:
    void OnCreate() override;
    Sequence NewPosition();

    double originalpos = 0;  ///< The middle of the bob.
    bool havestartpos = false;
    bool forward = true;  ///< Sinking.
};

/// Cycles four pictures.
class MenuLoadingJeep final : public Behaviour {
public:
    std::array<TextureRef, 4> frames;
    double fireRate = 0.1;  ///< Seconds a picture.
    Ref<ScreenTexture> mytexture;

    void OnFrame() override;

private:
    double nextFire = 0;
    std::size_t n = 0;
};

/// Rises to its resting height with one small bounce.
class ButtonsMoveInShake final : public Behaviour {
public:
    void OnFrame() override;

private:
    bool upward = true;
    bool downward = false;
    bool stopnow = false;
};

/// Stretches a backdrop for wide screens, once.
class MenuBackControl final : public Behaviour {
    void OnCreate() override;
};

/// Turns swipes into the four direction messages.
class OneFingerGestureSampleMenu final : public Behaviour {
public:
    Ref<Object> Menu;
    Ref<Label> Status;

private:
    void OnEnable() override;
    void OnDisable() override { swipes_.reset(); }
    void Relay(int finger, Direction direction);

    Subscription swipes_;
};

/// Swells for a moment when it is told "OnClick".
class PopOnClick final : public Behaviour {
public:
    const Operations& Answers() const override;
    void OnFrame() override;

private:
    double left_ = 0;  ///< Share of the pop that is still to come.
};

/// Scales the widget on its object, keeping its shape, to fill the widget above it.
class FitToParent final : public Behaviour {
public:
    void OnStart() override { OnFrame(); }
    void OnFrame() override;
};

}  // namespace vandrell
