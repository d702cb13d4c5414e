#pragma once
// The author's screen of the level editor: one level's picture with an editor item over each step's target
// (from the trigger table), a button that adds an item, the previous and next level, and a close button.
// Developer builds open it from the developer menu (F1).

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Component.h"
#include "ui/widgets/UIButton.h"

namespace chalk {

class LevelEditorScreen : public Component {
 public:
  Ref<Image> _Picture;
  Ref<Node> _ItemTemplate;
  Ref<Text> _Title;
  Ref<UIButton> _Prev, _Next, _Add, _Close;
  FIELDS(_Picture, _ItemTemplate, _Title, _Prev, _Next, _Add, _Close)

  int32_t levelID = 1001;
  void Awake() override;
  void ShowLevel(int32_t id);
  Node* AddItem();
  // Opens the editor over the screens, once.
  static void Open();
};

}  // namespace chalk
