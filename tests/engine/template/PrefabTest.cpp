// Templates build whole trees before waking them, resolve references and report what they cannot bind.
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/template/Prefab.h"
#include "support/LogGuard.h"

using namespace chalk;

namespace {
struct Panel : Component {
  Ref<Node> target;
  Ref<Panel> partner;
  int size = 0;
  // A result, not template data, so it is left out of FIELDS. Frame's own Panel keeps it false, as
  // its size is 1 and it has no target.
  bool awake_saw_fields = false;
  FIELDS(target, partner, size)
  void Awake() override { awake_saw_fields = size == 5 && static_cast<bool>(target); }
};
REGISTER_COMPONENT(Panel);

// The references name nodes that appear later in the text, so they can only be resolved once the
// children exist. Paths start below the root.
const char* kTemplate = R"({
  "name": "Pop_Test",
  "rect": {"anchor": [0, 0, 1, 1]},
  "Panel": {"target": "@Frame/Close", "partner": "@Frame", "size": 5},
  "children": [
    {"name": "Frame", "rect": {"size": [580, 420]}, "Panel": {"size": 1},
     "children": [{"name": "Close", "active": false, "rect": {"anchor": "top-right", "pos": [-10, -10]}}]}
  ]
})";
}  // namespace

TEST(Prefab, BuildsThenWakesWithReferencesResolved) {
  Scene scene;
  Node* canvas = Node::Create("Canvas");
  canvas->SetSizeDelta({1136, 640});
  auto prefab = Prefab::Parse(kTemplate, "Pop_Test");
  ASSERT_TRUE(prefab);
  Node* root = prefab->Instantiate(canvas);
  EXPECT_EQ(prefab->LastProblemCount(), 0);
  auto* panel = root->GetComponent<Panel>();
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->awake_saw_fields) << "the creation hook runs after every field is set";
  // Close is inactive, so this also needs Find to reach inactive nodes.
  EXPECT_EQ(panel->target.Get(), root->Find("Frame/Close"));
  EXPECT_EQ(panel->partner.Get(), root->Find("Frame")->GetComponent<Panel>());
  EXPECT_FALSE(root->Find("Frame/Close")->ActiveSelf());
  // Anchors from 0,0 to 1,1 stretch the root over its parent, so it takes the canvas size.
  EXPECT_EQ(root->Size(), glm::vec2(1136, 640));
}

TEST(Prefab, InactiveCopyWakesAtFirstActivation) {
  Scene scene;
  auto prefab = Prefab::Parse(kTemplate, "Pop_Test");
  // The second argument asks for an inactive copy, which holds back Awake until SetActive.
  Node* root = prefab->Instantiate(nullptr, false);
  auto* panel = root->GetComponent<Panel>();
  EXPECT_FALSE(panel->awake_saw_fields);
  root->SetActive(true);
  EXPECT_TRUE(panel->awake_saw_fields);
}

TEST(Prefab, CopyOfLiveSubtreeRemapsInsideReferencesAndKeepsOutsideOnes) {
  Scene scene;
  Node* outside = Node::Create("Outside");
  auto prefab = Prefab::Parse(kTemplate, "Pop_Test");
  Node* root = prefab->Instantiate(nullptr);
  auto* frame_panel = root->Find("Frame")->GetComponent<Panel>();
  frame_panel->target = outside;
  // Differs from the template's 5, so the copy can only get 8 from the live component.
  root->GetComponent<Panel>()->size = 8;
  Node* copy = CloneNode(*root, nullptr);
  auto* copied = copy->GetComponent<Panel>();
  EXPECT_EQ(copied->size, 8);
  EXPECT_EQ(copied->target.Get(), copy->Find("Frame/Close")) << "inside references point into the copy";
  EXPECT_EQ(copy->Find("Frame")->GetComponent<Panel>()->target.Get(), outside) << "outside ones are kept";
  EXPECT_NE(copy, root);
}

TEST(Prefab, UnknownComponentsFieldsAndReferencesAreReported) {
  Scene scene;
  test::ExpectLog("unknown component Nonsense");
  test::ExpectLog("Panel.colour: unknown field");
  test::ExpectLog("refers to @Nowhere");
  auto prefab = Prefab::Parse(
      R"({"name": "Broken", "Nonsense": {}, "Panel": {"colour": 1, "target": "@Nowhere"}, "children": [{"name": "A"}]})",
      "Broken");
  Node* root = prefab->Instantiate(nullptr);
  // One problem for each of the three messages announced above; the expectations are set before
  // the template is parsed and built.
  EXPECT_EQ(prefab->LastProblemCount(), 3);
  EXPECT_TRUE(root->Find("A")) << "the rest is still built";
  test::ExpectLog("template Damaged is damaged");
  EXPECT_FALSE(Prefab::Parse("{not json", "Damaged"));
}

TEST(Prefab, NamesEachSpriteOfItsFieldsOnce) {
  // No scene is needed: the names come from the parsed template without building nodes.
  auto prefab = Prefab::Parse(R"({
    "name": "Pop_Sprites",
    "Image": {"sprite": "frame"},
    "children": [
      {"name": "Icon", "Image": {"sprite": "icons/star", "color": "#fff"}},
      {"name": "Blank", "Image": {"sprite": ""}},
      {"name": "Flip", "Flipbook": {"sprites": ["walk_1", "walk_2", "frame"]},
       "children": [{"name": "Again", "Image": {"sprite": "icons/star"}}]}
    ]
  })",
                              "Pop_Sprites");
  ASSERT_TRUE(prefab);
  // Names stand in order of first appearance, parents before children. The blank name is skipped,
  // and the repeated "frame" and "icons/star" add nothing.
  EXPECT_EQ(prefab->SpriteNames(), (std::vector<std::string>{"frame", "icons/star", "walk_1", "walk_2"}));
}
