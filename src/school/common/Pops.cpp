#include "school/common/Pops.h"

#include "engine/assets/Assets.h"
#include "school/characters/CharacterScreens.h"
#include "ui/screens/ScreenManagers.h"

namespace chalk::school {

void OpenShop(int order) {
  // The shop belongs to the store's feature; without its screen there is no page to show.
  if (!Assets::Instance().FindPrefab("Pop_Shop")) return;
  (void)order;
  PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_Shop, {});
}

void StylePopNewExStudent(PopWindowBase* pop, const std::string& characterID) {
  if (auto* unlock = dynamic_cast<Pop_NewExStudentUnlock*>(pop)) unlock->SetStyle(characterID);
}

}  // namespace chalk::school
