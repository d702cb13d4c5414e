#include "school/characters/CharacterScreens.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "school/characters/CharacterCtrl.h"
#include "school/common/School.h"
#include "school/teachers/TeacherCharacterCtrl.h"
#include "ui/navigation/TransitionManager.h"

namespace chalk {

REGISTER_COMPONENT(OpenCharacterListButton);
REGISTER_COMPONENT(Pop_NewExStudentUnlock);
REGISTER_COMPONENT(NewCharacterPopListener);

void OpenCharacterListButton::Awake() {
  if (!_Button) _Button = GetNode()->GetComponent<UIButton>();
  if (UIButton* button = _Button.Get())
    button->onClick.Add(Event<>::Listener::Lambda([] { CharacterCtrl::Instance().PopCharacterList(); }));
}

void Pop_NewExStudentUnlock::SetStyle(const std::string& characterID) {
  if (Image* icon = _HeadIcon.Get()) {
    icon->SetSprite(CharacterCtrl::CharIconName(characterID));
    icon->SetNativeSize();
  }
  const CharacterConfig* row = CharacterCtrl::Instance().FindConfig(characterID);
  school::SetText(_Introduce.Get(), row ? school::Lang(row->Introduce_1) : std::string());
}

void Pop_NewExStudentUnlock::OnEnable() {
  if (UIButton* button = _Button.Get())
    button->onClick.Add(Event<>::Listener(this, &Pop_NewExStudentUnlock::GoClassroom));
}

void Pop_NewExStudentUnlock::OnDisable() {
  if (UIButton* button = _Button.Get())
    button->onClick.Remove(Event<>::Listener(this, &Pop_NewExStudentUnlock::GoClassroom));
}

void Pop_NewExStudentUnlock::GoClassroom() {
  CloseSelf();
  SceneUtility::GotoHangUpGameClassroom();
}

void NewCharacterPopListener::Update() {
  CharacterCtrl::Instance().CheckUnmakesurePop();
  TeacherCharacterCtrl::Instance().CheckUnmakesurePop();
}

}  // namespace chalk
