/*
 * Gives classroom code two pop-up calls that take plain values, so callers need not include the
 * shop or character screens.
 */
#include "school/common/Pops.h"

#include "engine/assets/Assets.h"
#include "monetization/shop/Pop_Shop.h"
#include "school/characters/CharacterScreens.h"
#include "ui/screens/ScreenManagers.h"

namespace chalk::school {

void OpenShop(int order) {
  // The check comes before the cast, so -1 or 4 lands on page 0.
  if (order < 0 || order > 3) order = 0;
  Pop_Shop::OpenOnPage(static_cast<Pop_Shop::Order>(order));
}

void StylePopNewExStudent(PopWindowBase* pop, const std::string& characterID) {
  // The cast gives null for another kind of pop-up, or for a null one, and the call then does
  // nothing.
  if (auto* unlock = dynamic_cast<Pop_NewExStudentUnlock*>(pop)) unlock->SetStyle(characterID);
}

}  // namespace chalk::school
