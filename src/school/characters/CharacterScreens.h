#pragma once
// The exceptional students' screens: the button that opens their list, the announcement of a new one, and
// the listener that announces them.

#include <string>

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "ui/screens/ScreenBases.h"
#include "ui/widgets/UIButton.h"

namespace chalk {

class OpenCharacterListButton : public Component {
 public:
  Ref<UIButton> _Button;
  FIELDS(_Button)
  void Awake() override;
};

class Pop_NewExStudentUnlock : public PopWindowBase {
 public:
  Ref<UIButton> _Button;
  Ref<Image> _HeadIcon;
  Ref<Text> _Introduce;
  FIELDS_WITH_BASE(PopWindowBase, _Button, _HeadIcon, _Introduce)
  void SetStyle(const std::string& characterID);
  void OnEnable() override;
  void OnDisable() override;

 private:
  void GoClassroom();
};

// Announces unlocked exceptional students, one pop-up each, from the screens that hold it.
class NewCharacterPopListener : public Component {
 public:
  void Update() override;
};

}  // namespace chalk
