#include "devtools/gui/DevelopeManager.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "sdk/tools/Tools.h"

namespace chalk::Lumora::Develope {

void DevelopeManager::InitIfNeed() {
  // The wait for canInit ends at once: nothing in the game holds it back.
  Inited = true;
}

void DevelopeManager::LogCallback(const std::string& condition, const std::string&, DevLogType type) {
  if (type != DevLogType::Error || !L_SDK::Tools::IsDev() || !OnLogCallback) return;
  OnLogCallback("<color=red>" + condition + "</color>");
}

float DevelopeManager::NextTimeScale(float scale, Key key) {
  switch (key) {
    case Key::kPeriod:
      return std::clamp(scale * 2, 0.01f, 100.0f);
    case Key::kComma:
      return std::clamp(scale / 2, 0.01f, 100.0f);
    case Key::kSlash:
      return 1;
    case Key::kM:
      return 0.1f;
    default:
      return scale;
  }
}

void DevelopeManager::EditorCheatUpdate() {
  Input& input = Input::Instance();
  if (input.GetKeyDown(Key::kEscape)) InitAuto();
  Scene* scene = Scene::Current();
  // Typing a dot into a text field is not a speed key.
  if (!scene || input.WantsTextInput()) return;
  for (Key key : {Key::kPeriod, Key::kComma, Key::kSlash, Key::kM})
    if (input.GetKeyDown(key)) scene->SetTimeScale(NextTimeScale(scene->GetTime().scale, key));
}

}  // namespace chalk::Lumora::Develope
