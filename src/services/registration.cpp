/*
 * Creates an account in a chain of replies: UserRegister sends the fields, OnAccountCreated pays
 * the bonus and asks for the log-in, and OnUserLogin stores the mark that keeps OnStart from
 * showing the button again. A failure in either reply ends in OfferAgain, which brings the button
 * back if the form still exists. The replies reach stored values through the World, not through
 * the form.
 */
#include "services/registration.h"

#include "core/keys.h"
#include "core/progress.h"
#include "platform/outside/device.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/world.h"

namespace vandrell {
namespace {

using Self = UserDatabaseRegistering;

// Dollars, from the first up to but never the second.
constexpr int kLeastBonus = 1000, kBonusLimit = 3000;

}  // namespace

const Operations& UserDatabaseRegistering::Answers() const {
    static const Operations table{On("UserRegister", &UserDatabaseRegistering::UserRegister)};
    return table;
}

void UserDatabaseRegistering::OnStart() {
    if (Use<Device>().online && !Use<Prefs>().Has(key::RegisteredUser)) {
        RegisterButton->SetActive(true);
    } else {
        Hide();
    }
}

void UserDatabaseRegistering::UserRegister() {
    const NewAccount account{registerUsername->text, registerPassword->text, registerEmail->text};
    if (account.name.empty() || account.password.empty() || account.email.empty()) {
        registerError->text = "Enter your credentials";
        return;
    }
    // Without the button there can be no second request.
    RegisterButton->SetActive(false);
    registerError->text = "Registering...";
    // The account is bound as a copy and the form as a Ref that can be tested later; the World is
    // bound by reference, so it must outlive the request.
    Use<Accounts>().Create(
        account, std::bind_front(&OnAccountCreated, std::ref(TheWorld()), Ref(this), account));
}

void UserDatabaseRegistering::OnAccountCreated(World& world, const Ref<Self>& form,
                                               NewAccount account, bool success,
                                               const std::string& error) {
    if (!success) {
        if (form) form->OfferAgain("Registration failed: " + error);
        return;
    }
    const int RandFreeCoins = world.Chance().Int(kLeastBonus, kBonusLimit);
    // Paid before the form is looked at, so leaving the menu does not cost the player the bonus.
    const int cash = AddToStored(world.Use<Prefs>(), key::MyCash, RandFreeCoins);
    if (form) {
        form->registerError->text = "Account created! Got Cash! $" + std::to_string(cash);
        // An open form supplies its present text; without it, the copy bound in UserRegister is
        // used.
        account.name = form->registerUsername->text;
        account.password = form->registerPassword->text;
    }
    world.Use<Accounts>().LogIn(account.name, account.password,
                                std::bind_front(&OnUserLogin, std::ref(world), form));
}

void UserDatabaseRegistering::OnUserLogin(World& world, const Ref<Self>& form, bool success,
                                          const std::string& error) {
    // Stored before the check on the form, so a player who has left still counts as registered.
    if (success) world.Use<Prefs>().SetBool(key::RegisteredUser, true);
    if (!form) return;
    if (!success) return form->OfferAgain("Login failed: " + error);
    form->LoggedInUser = world.Use<Accounts>().LocalUser();
    form->registerPassword->text.clear();
    form->Hide();
}

void UserDatabaseRegistering::OfferAgain(std::string status) {
    registerError->text = std::move(status);
    RegisterButton->SetActive(true);
}

void UserDatabaseRegistering::Hide() {
    RegisterPanel->SetActive(false);
    RegisterButton->SetActive(false);
}

}  // namespace vandrell
