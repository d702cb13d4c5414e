// The level editor's items: order numbers, the wheel and its keys, selection colours.
#include <gtest/gtest.h>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderDevice.h"
#include "minigames/riddle/editor/LevelEditorItems.h"
#include "support/CanvasScene.h"

using namespace chalk;

namespace {

struct Editor : test::CanvasScene {
  LevelEditorItems* Make() {
    Node* node = Node::Create("Item", canvas.Root());
    node->SetSizeDelta({80, 80});
    node->AddComponent<Image>()->SetColor(Color{0, 1, 0, 1});
    Node* label = Node::Create("Label", node);
    auto* item = node->AddComponent<LevelEditorItems>();
    item->_Label = label->AddComponent<Text>();
    item->_Order(item->_Order());  // the label follows once it is wired
    return item;
  }
  ~Editor() { LevelEditorItems::DestroyAll(); }
};

}  // namespace

TEST(LevelEditor, NewItemsTakeTheLowestFreeOrder) {
  Editor editor;
  LevelEditorItems* a = editor.Make();
  LevelEditorItems* b = editor.Make();
  LevelEditorItems* c = editor.Make();
  EXPECT_EQ(a->_Order(), "0");
  EXPECT_EQ(b->_Order(), "1");
  EXPECT_EQ(c->_Order(), "2");
  EXPECT_EQ(c->_Label->Shown(), "3");
  b->Destroy();
  EXPECT_EQ(editor.Make()->_Order(), "1");
  // A text that is no number leaves the label as it was.
  a->_Order("x");
  EXPECT_EQ(a->_Label->Shown(), "1");
}

TEST(LevelEditor, TheWheelResizesTheSelectedItemUnlessItsAxisIsHeld) {
  Editor editor;
  LevelEditorItems* a = editor.Make();
  LevelEditorItems* b = editor.Make();
  a->Select();
  a->UpdateSelectedCtrl(1, true, false, false);
  EXPECT_EQ(a->_Size(), glm::vec2(80, 90));
  a->UpdateSelectedCtrl(1, true, true, false);
  EXPECT_EQ(a->_Size(), glm::vec2(80, 90));
  b->UpdateSelectedCtrl(-1, false, false, false);  // not selected: nothing
  EXPECT_EQ(b->_Size(), glm::vec2(80, 80));
  // Selecting another gives the first its own colour back.
  EXPECT_EQ(a->_Image->GetColor().r, 1);
  b->Select();
  EXPECT_EQ(a->_Image->GetColor().g, 1);
  EXPECT_EQ(a->_Image->GetColor().r, 0);
  PointerEvent event;
  b->OnPointerDown(event);
  EXPECT_TRUE(b->_IsDraged());
  b->OnPointerUp(event);
  EXPECT_FALSE(b->_IsDraged());
  b->UpdateSelectedCtrl(0, false, false, true);
  EXPECT_EQ(LevelEditorItems::_SelectedItem, nullptr);
  EXPECT_EQ(LevelEditorItems::_ActiveItems.size(), 1u);
}
