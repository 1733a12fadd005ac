/*
 * Holds what several screens share: a timed notice, the opening of the screen's audio, the balance
 * text and the way back to the menu.
 */
#include "frontend/screen_parts.h"

#include "core/keys.h"
#include "core/screens.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/world.h"

namespace vandrell {

void NoticeTimer::Show(Object& panel) {
    constexpr double kSecondsShown = 5;
    // Showing again while the panel is up moves the end: shown at 10 and again at 12, it hides
    // after 17.
    hideAt_ = panel.TheWorld().Now() + kSecondsShown;
    panel.SetActive(true);
}

void NoticeTimer::Show(Object& panel, Label& label, std::string text) {
    label.text = std::move(text);
    Show(panel);
}

void NoticeTimer::HideWhenDue(Object& panel) const {
    if (panel.IsActiveItself() && hideAt_ < panel.TheWorld().Now()) panel.SetActive(false);
}

AudioSource& OpenScreenAudio(const Behaviour& screen) {
    AudioSource& source = *Ref(screen.Owner().Get<AudioSource>());
    // Only stops the source; it never starts one.
    if (!screen.Use<Prefs>().GetBool(key::HaveMusic)) source.Stop();
    return source;
}

std::string BalanceText(int cash) {
    return "My Cash: $" + std::to_string(cash);
}

Operation BackToMenu() {
    return On("loadmenu", [](Behaviour& screen) { screen.TheWorld().LoadScene(screen::Menu); });
}

}  // namespace vandrell
