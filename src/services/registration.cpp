#include "services/registration.h"

#include "core/keys.h"
#include "core/progress.h"
#include "platform/outside/device.h"
#include "platform/prefs/prefs.h"

namespace vandrell {
namespace {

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
    Use<Accounts>().Create(*this, account, [this](bool success, const std::string& error) {
        OnAccountCreated(success, error);
    });
}

void UserDatabaseRegistering::OnAccountCreated(bool success, const std::string& error) {
    if (!success) {
        OfferAgain("Registration failed: " + error);
        return;
    }
    const int RandFreeCoins = Chance().Int(kLeastBonus, kBonusLimit);
    const int cash = AddToStored(Use<Prefs>(), key::MyCash, RandFreeCoins);
    registerError->text = "Account created! Got Cash! $" + std::to_string(cash);
    Use<Accounts>().LogIn(*this, registerUsername->text, registerPassword->text,
                          [this](bool in, const std::string& why) { OnUserLogin(in, why); });
}

void UserDatabaseRegistering::OnUserLogin(bool success, const std::string& error) {
    if (!success) {
        OfferAgain("Login failed: " + error);
        return;
    }
    LoggedInUser = Use<Accounts>().LocalUser();
    Use<Prefs>().SetBool(key::RegisteredUser, true);
    registerPassword->text.clear();
    Hide();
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
