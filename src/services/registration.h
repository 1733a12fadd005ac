#pragma once

#include <optional>
#include <string>

#include "platform/net/accounts.h"
#include "platform/ui/widgets.h"

namespace vandrell {

/// The panel on which the player creates an account, for a cash bonus. It is gone for good once
/// the new account has logged in.
class UserDatabaseRegistering final : public Behaviour {
public:
    Ref<Label> registerError;  ///< Prompts, progress and results, as well as errors.
    Ref<TextInput> registerUsername, registerPassword, registerEmail;
    Ref<Object> RegisterPanel, RegisterButton;

    std::optional<AccountUser> LoggedInUser;

    const Operations& Answers() const override;
    void OnStart() override;

private:
    void UserRegister();
    // The player may leave the menu before a reply comes, so these two can do without the form.
    static void OnAccountCreated(World& world, const Ref<UserDatabaseRegistering>& form,
                                 NewAccount account, bool success, const std::string& error);
    static void OnUserLogin(World& world, const Ref<UserDatabaseRegistering>& form, bool success,
                            const std::string& error);
    void OfferAgain(std::string status);
    void Hide();
};

}  // namespace vandrell
