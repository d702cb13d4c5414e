// The level editor's entry in the developer menu.
#include "devtools/gui/DevGUI.h"
#include "devtools/gui/DevMenu.h"
#include "minigames/riddle/editor/LevelEditorScreen.h"

namespace chalk {
namespace {

class LevelEditorDevButtons : public Lumora::Develope::DevelopeButtonRegister {
 public:
  void Init() override {
    AddDelegateButton("关卡编辑器", [] {
      DevMenu::SetOpen(false);
      LevelEditorScreen::Open();
    });
  }
  std::string foldRoot() const override { return "小游戏"; }
};

}  // namespace
}  // namespace chalk

REGISTER_DEV_BUTTONS(chalk::LevelEditorDevButtons);
