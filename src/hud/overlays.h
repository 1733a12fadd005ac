#pragma once

#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/ui/overlay.h"

// Behaviours for the overlay layer. A fader works on the ScreenTexture of its own object.
namespace vandrell {

/// Moves a screen texture's alpha between 0 and its neutral value.
class Fade {
public:
    double fadeDuration = 0.5;  ///< Seconds of a whole fade.
    bool fadein = false;

    /// One frame toward the end that `fadein` names. True when it was there already.
    bool Step(const Behaviour& behaviour);
    /// Holds when it is full, and switches the behaviour off when it is clear.
    void StepOnce(Behaviour& behaviour);
    /// Turns round at both ends.
    void Pulse(const Behaviour& behaviour);
    /// Fades out, and switches the behaviour off a second later.
    Sequence Out(Behaviour& behaviour);

private:
    double elapsed_ = 0;
};

/// Waits for "FadeIn", and goes again on "FadeOut".
class GUIControl final : public Behaviour {
public:
    Fade fade;

    const Operations& Answers() const override;
    void OnFrame() override { fade.StepOnce(*this); }

protected:
    void OnCreate() override { SetEnabled(false); }
};

/// As GUIControl, but it fades in at once.
class GUIControlTricks final : public Behaviour {
public:
    Fade fade;

    const Operations& Answers() const override;
    void OnFrame() override { fade.StepOnce(*this); }

protected:
    void OnCreate() override { fade.fadein = true; }
};

/// Pulses without end.
class GUIControlInOut final : public Behaviour {
public:
    Fade fade;

    void OnFrame() override { fade.Pulse(*this); }

protected:
    void OnCreate() override { fade.fadein = true; }
};

/// Pulses without end from "FadeIn" on.
class GUIControlInOutDemand final : public Behaviour {
public:
    Fade fade;

    const Operations& Answers() const override;
    void OnFrame() override;

protected:
    void OnCreate() override { fade.fadein = true; }

private:
    bool startoperation_ = false;
};

/// A speed blur that fades in slowly. "Fadein" reverses it, and "Fadeout" ends it for good.
class SpeedBlurControl final : public Behaviour {
public:
    Fade fade;

    SpeedBlurControl();
    const Operations& Answers() const override;
    void OnFrame() override;

private:
    bool shutoff_ = false;
};

/// Scales every screen texture that the scene starts with from a 480 x 320 design to the screen.
/// A square stays a square.
class GUITextureAutoResolutionAdjust final : public Behaviour {
protected:
    void OnCreate() override;
};

/// Doubles the insets of some buttons on a screen wider than 500 pixels.
class ButtonsCorrect final : public Behaviour {
public:
    std::vector<Ref<ScreenTexture>> Buttons;

    void OnStart() override;
};

/// A picture turned about its centre, which is where its object's local x and y were at the start,
/// in pixels from the top left.
class TurnedPicture {
public:
    TextureRef texture;
    float angle = 0;  ///< Degrees clockwise.
    Vec2 size{128};   ///< Pixels.

    void Start(const Behaviour& behaviour);

private:
    Subscription drawing_;
};

class RotatableGuiItem final : public Behaviour {
public:
    TurnedPicture picture;

    void OnStart() override { picture.Start(*this); }
};

class RotatableGuiItem2 final : public Behaviour {
public:
    TurnedPicture picture;

    void OnStart() override { picture.Start(*this); }
};

}  // namespace vandrell
