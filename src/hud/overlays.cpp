/*
 * Fades, scales and draws pictures on the overlay layer. The fading behaviours each hold a Fade
 * and drive it every frame through Step, StepOnce or Pulse, while their messages set a direction
 * or a flag for the next frame to act on. Insets are scaled once at creation, and some buttons are
 * doubled at the start. TurnedPicture draws through a canvas subscription instead.
 */
#include "hud/overlays.h"

#include "core/messages.h"
#include "platform/outside/device.h"

namespace vandrell {
namespace {

constexpr Vec2 kDesignScreen{480, 320};
constexpr int kSmallScreenWidth = 500;

template <class T>
const Operations& InAndOutAnswers() {
    static const Operations table{
        On(msg::FadeIn,
           [](T& self) {
               self.fade.fadein = true;
               self.SetEnabled(true);
           }),
        On("FadeOut", [](T& self) { return self.fade.Out(self); }),
    };
    return table;
}

}  // namespace

// The alpha follows from the time alone, so a fade that is reversed part-way jumps.
bool Fade::Step(const Behaviour& behaviour) {
    auto* picture = behaviour.Owner().Get<ScreenTexture>();
    // Without a picture a fade never counts as finished, so StepOnce leaves the behaviour on.
    if (!picture) return false;
    float& alpha = picture->color.a;
    if (fadein ? alpha >= ScreenTexture::kNeutralAlpha : alpha <= 0) {
        elapsed_ = 0;
        return true;
    }
    elapsed_ += behaviour.DeltaTime();
    const double done = elapsed_ / fadeDuration;
    // With 0.2 s frames and a 0.5 s fade, the alpha goes to 0.4, 0.8 and 1.2 of neutral; the next
    // call catches the overshoot with >= and resets the time.
    alpha = ScreenTexture::kNeutralAlpha * static_cast<float>(fadein ? done : 1 - done);
    return false;
}

void Fade::StepOnce(Behaviour& behaviour) {
    if (Step(behaviour) && !fadein) behaviour.SetEnabled(false);
}

void Fade::Pulse(const Behaviour& behaviour) {
    if (Step(behaviour)) fadein = !fadein;
}

// Sets only the direction: StepOnce, in the behaviour's own frames, does the fading.
Sequence Fade::Out(Behaviour& behaviour) {
    fadein = false;
    co_await Wait{1};
    behaviour.SetEnabled(false);
}

const Operations& GUIControl::Answers() const {
    return InAndOutAnswers<GUIControl>();
}

const Operations& GUIControlTricks::Answers() const {
    return InAndOutAnswers<GUIControlTricks>();
}

const Operations& GUIControlInOutDemand::Answers() const {
    static const Operations table{
        On(msg::FadeIn, [](GUIControlInOutDemand& self) { self.startoperation_ = true; }),
    };
    return table;
}

void GUIControlInOutDemand::OnFrame() {
    if (startoperation_) fade.Pulse(*this);
}

SpeedBlurControl::SpeedBlurControl() {
    fade.fadeDuration = 3;
    fade.fadein = true;
}

const Operations& SpeedBlurControl::Answers() const {
    static const Operations table{
        On("Fadein", [](SpeedBlurControl& self) { self.fade.fadein = !self.fade.fadein; }),
        On("Fadeout", [](SpeedBlurControl& self) { self.shutoff_ = true; }),
    };
    return table;
}

void SpeedBlurControl::OnFrame() {
    // Set again in each frame, so a later "Fadein" cannot turn the blur back on.
    if (shutoff_) fade.fadein = false;
    fade.Step(*this);
}

void GUITextureAutoResolutionAdjust::OnCreate() {
    // On 960 x 800 the scale is 2 by 2.5: a 100 x 50 picture becomes 200 x 125, and a 10 x 10 one
    // 20 x 20.
    const Vec2 scale = Vec2(Use<Device>().screenSize) / kDesignScreen;
    for (const auto& picture : AllScreenTextures(TheWorld())) {
        const auto [x, y, width, height] = picture->inset;
        picture->inset = {x * scale.x, y * scale.y, width * scale.x,
                          height * (width == height ? scale.x : scale.y)};
    }
}

void ButtonsCorrect::OnStart() {
    if (Use<Device>().screenSize.x <= kSmallScreenWidth) return;
    for (const auto& button : Buttons) {
        const auto [x, y, width, height] = button->inset;
        button->inset = {2 * x, 2 * y, 2 * width, 2 * height};
    }
}

void TurnedPicture::Start(const Behaviour& behaviour) {
    const Vec2 centre(behaviour.Owner().local.position);
    const Rect rect{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
    // The callback holds the addresses of this object and the behaviour, so neither may move while
    // subscribed. It draws with the current texture and angle, but the rect stays as computed
    // here.
    drawing_ = behaviour.Use<Canvas>().Pass.Subscribe([this, &behaviour, rect](Canvas& canvas) {
        if (behaviour.IsLive()) canvas.Draw(texture, rect, angle, rect.Center());
    });
}

}  // namespace vandrell
