#include "minigames/riddle/HpPanel.h"

#include "core/economy/PlayerDataCtrl.h"
#include "core/events/EventCentre.h"
#include "core/saves/LocalDataCtrl.h"
#include "engine/core/ComponentRegistry.h"

namespace chalk {

REGISTER_COMPONENT(HpPanel);

void HpPanel::Show() {
  // Before the documents are loaded (a template looked at on its own) there is nothing to show.
  if (!LocalDataCtrl::Instance()._PlayerData) return;
  if (Text* number = _HpNumber.Get())
    number->SetText(std::to_string(PlayerDataCtrl::Instance().HeartPoint()));
}

void HpPanel::OnEnable() {
  DataPannel::OnEnable();
  Show();
  EventCentre::AddListener(GameEventType::OnChangeHP_NoArgs, CallBack<>(this, &HpPanel::Show));
}

void HpPanel::OnDisable() {
  DataPannel::OnDisable();
  EventCentre::RemoveListener(GameEventType::OnChangeHP_NoArgs, CallBack<>(this, &HpPanel::Show));
}

}  // namespace chalk
