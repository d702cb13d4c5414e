#pragma once
// The developer menu's ways into the account features that no game flow starts: the consent pop-up, the
// identity form and the verification test drivers, the minors' and age pop-ups, and the store and Google
// logins. Each opens or starts its piece at once; results show as toasts in the pop-up host.

#include <string>

namespace chalk::AccountScreens {

void OpenConsent();
// The identity form, whether or not the player is verified already.
void OpenIdentityForm();
void OpenAgeTip();
void OpenMinorsCheck();
// The eight cases against the service's test endpoints with the developer's test code.
void RunIdentityTests(const std::string& testCode);
// A check, a query, a login and a logout report against the live endpoints with one invented identity.
void RunLiveIdentityTest();
void LoginTapTap();
void LoginGoogle();

}  // namespace chalk::AccountScreens
