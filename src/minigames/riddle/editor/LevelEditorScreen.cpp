/*
 * Shows one riddle level at a time for authoring: its picture, its title and an editor item for
 * each of its triggers. The buttons wired in Awake drive it: previous and next go through
 * ShowLevel, which drops the old items and builds new ones from the configs, while add clones one
 * more through AddItem. The items are not written back here, so changing the level or closing
 * discards the edits.
 */
#include "minigames/riddle/editor/LevelEditorScreen.h"

#include "assets/BundleManager.h"
#include "core/configs/LocalConfigsCtrl.h"
#include "engine/assets/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/template/Prefab.h"
#include "minigames/riddle/editor/LevelEditorItems.h"
#include "sdk/tools/Tools.h"
#include "ui/root/UIRoot.h"

namespace chalk {

REGISTER_COMPONENT(LevelEditorScreen);

void LevelEditorScreen::Awake() {
  // The template is only a source for clones; AddItem switches each clone on, which also enables
  // its item component.
  if (Node* item = _ItemTemplate.Get()) item->SetActive(false);
  if (UIButton* b = _Prev.Get())
    b->onClick.Add(Event<>::Listener::Lambda([this] { ShowLevel(levelID - 1); }));
  if (UIButton* b = _Next.Get())
    b->onClick.Add(Event<>::Listener::Lambda([this] { ShowLevel(levelID + 1); }));
  if (UIButton* b = _Add.Get()) b->onClick.Add(Event<>::Listener::Lambda([this] { AddItem(); }));
  if (UIButton* b = _Close.Get())
    b->onClick.Add(Event<>::Listener::Lambda([this] {
      LevelEditorItems::DestroyAll();
      GetNode()->Destroy();
    }));
  ShowLevel(levelID);
}

Node* LevelEditorScreen::AddItem() {
  Node* source = _ItemTemplate.Get();
  Node* picture = _Picture ? _Picture->GetNode() : nullptr;
  if (!source || !picture) return nullptr;
  Node* item = CloneNode(*source, picture, true);
  item->SetName("Item");
  item->SetActive(true);
  return item;
}

void LevelEditorScreen::ShowLevel(int32_t id) {
  auto* configs = LocalConfigsCtrl::Existing();
  RiddleLevelConfigs* table = configs ? configs->_RiddleLevelConfigs.get() : nullptr;
  RiddleLevelConfigsItem* row = table ? table->Get(id) : nullptr;
  // An unknown id returns before anything changes, so levelID, picture and items stay and the
  // buttons stop at the end of the table.
  if (!row) return;
  levelID = id;
  LevelEditorItems::DestroyAll();
  if (Image* picture = _Picture.Get())
    picture->SetSprite(
        BundleManager::LoadAsset<Sprite>(BundleNames::textures, "Level_" + std::to_string(row->Lv)));
  if (Text* title = _Title.Get()) title->SetText(std::to_string(id) + " (" + std::to_string(row->Lv) + ")");
  // The id only finds the row; picture and triggers are both looked up by the row's Lv.
  const RiddleTriggerConfig* triggers =
      configs->_RiddleTriggerConfigs ? configs->_RiddleTriggerConfigs->Get(static_cast<int32_t>(row->Lv))
                                     : nullptr;
  if (!triggers) return;
  for (const RiddleTrigger& trigger : triggers->events) {
    Node* node = AddItem();
    if (!node) return;
    auto* item = node->GetComponent<LevelEditorItems>();
    if (!item) continue;
    item->_Position(trigger.colPos);
    item->_Size(trigger.colSize);
    item->_AngleZ(trigger.colAngleZ);
  }
}

void LevelEditorScreen::Open() {
  UIRoot* root = UIRoot::Instance();
  if (!root || root->GetNode()->FindDeep("LevelEditor", false)) return;
  const Prefab* prefab = Assets::Instance().FindPrefab("LevelEditor");
  if (prefab) prefab->Instantiate(root->GetNode());
}

}  // namespace chalk
