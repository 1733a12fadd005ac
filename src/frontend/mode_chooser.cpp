/*
 * Lets the player pick a mode, then loads the next screen. The choice is kept in static flags,
 * which ChosenMode() turns back into a mode on later screens. Run-away and online play are refused
 * with a notice until they are open.
 */
#include "frontend/mode_chooser.h"

#include "core/keys.h"
#include "core/progress.h"
#include "core/screens.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/world.h"

namespace vandrell {
namespace {

bool OwnsCivilianCar(const Prefs& prefs) {
    for (int model = 0; model < kCivilianCarModels; ++model) {
        // Civilian cars are numbered after the police cars, so model 0 has the number
        // kPoliceCarModels. One owned car is enough.
        if (prefs.Has(key::OwnedCar(kPoliceCarModels + model))) return true;
    }
    return false;
}

}  // namespace

const Operations& SellectPolice::Answers() const {
    static const Operations table{
        On("Chasing", [](SellectPolice& self) { self.Play(Mode::Pursuit); }),
        On("WeCrimeFighting", [](SellectPolice& self) { self.Play(Mode::CrimeFighting); }),
        On("NotChasing", &SellectPolice::NotChasing),
        On("OnlineChasing", &SellectPolice::OnlineChasing),
        BackToMenu(),
    };
    return table;
}

void SellectPolice::OnCreate() {
    OpenScreenAudio(*this);
    if (OwnsCivilianCar(Use<Prefs>())) CanPlayPatrol = true;
    // Patrol opens online play too, but not the reverse. Neither flag is ever cleared here.
    if (CanPlayPatrol) CanPlayOnline = true;
}

void SellectPolice::OnFrame() {
    notice_.HideWhenDue(Message->Owner());
}

void SellectPolice::Play(Mode mode) {
    ChooseMode(mode);
    TheWorld().LoadScene(screen::Sellect);
}

void SellectPolice::NotChasing() {
    if (!CanPlayPatrol) return Refuse();
    Play(Mode::RunAway);
}

void SellectPolice::OnlineChasing() {
    if (!CanPlayOnline) return Refuse();
    TheWorld().LoadScene(screen::Sellect2Photon);
}

void SellectPolice::Refuse() {
    notice_.Show(Message->Owner(), *Message, "You must own one of the new none police cars!");
}

}  // namespace vandrell
