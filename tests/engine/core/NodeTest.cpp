/*
 * Checks how nodes behave inside a scene: when component hooks run, when destroyed objects go
 * away, how rectangles are worked out, and how paths follow the tree. Each test makes its Scene
 * first, because Node::Create is given no scene and yet its nodes are run and found by that one.
 * Hook order is read from a log shared by several probes.
 */
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"

using namespace chalk;

namespace {
// Writes its tag and the hook's name to a list owned by the caller, so calls on different nodes
// can be compared as one sequence.
struct Probe : Component {
  Probe(std::vector<std::string>& log, std::string tag) : log(&log), tag(std::move(tag)) {}
  std::vector<std::string>* log;
  std::string tag;
  void Awake() override { log->push_back(tag + ".Awake"); }
  void OnEnable() override { log->push_back(tag + ".OnEnable"); }
  void OnDisable() override { log->push_back(tag + ".OnDisable"); }
  void Start() override { log->push_back(tag + ".Start"); }
  void Update() override { log->push_back(tag + ".Update"); }
  void OnDestroy() override { log->push_back(tag + ".OnDestroy"); }
};

Probe* AddProbe(Node* node, std::vector<std::string>& log, std::string tag) {
  return node->AddComponent<Probe>(log, std::move(tag));
}
}  // namespace

TEST(Node, HooksRunInStableOrderAcrossActivation) {
  Scene scene;
  std::vector<std::string> log;
  Node* parent = Node::Create("Parent");
  parent->SetActive(false);
  Node* child = Node::Create("Child", parent);
  AddProbe(parent, log, "p");
  AddProbe(child, log, "c");
  EXPECT_TRUE(log.empty()) << "no hooks while inactive";
  parent->SetActive(true);
  // Each node gets Awake and OnEnable together, parent before child. Start waits for the next
  // frame, where all the Starts come before the first Update.
  EXPECT_EQ(log, (std::vector<std::string>{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
  log.clear();
  scene.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"p.Start", "c.Start", "p.Update", "c.Update"}));
  log.clear();
  parent->SetActive(false);
  parent->SetActive(true);
  // Awake and Start run once in a component's life, so switching off and on again repeats only the
  // enable hooks.
  EXPECT_EQ(log, (std::vector<std::string>{"p.OnDisable", "c.OnDisable", "p.OnEnable", "c.OnEnable"}));
}

TEST(Node, DestructionWaitsForFrameEndAndEmptiesRefs) {
  Scene scene;
  std::vector<std::string> log;
  Node* node = Node::Create("Doomed");
  Probe* probe = AddProbe(node, log, "d");
  Ref<Node> node_ref(node);
  Ref<Probe> probe_ref(probe);
  node->Destroy();
  EXPECT_TRUE(node_ref) << "still there until the frame ends";
  // After this the raw pointers dangle; only the Refs may still be asked.
  scene.Frame();
  EXPECT_FALSE(node_ref);
  EXPECT_FALSE(probe_ref);
  EXPECT_EQ(log.back(), "d.OnDestroy");
  EXPECT_EQ(scene.FindRoot("Doomed"), nullptr);
}

TEST(Node, RectFollowsAnchorsAndParentSize) {
  Scene scene;
  Node* canvas = Node::Create("Canvas");
  canvas->SetSizeDelta({1136, 640});
  Node* panel = Node::Create("Panel", canvas);
  panel->SetAnchors({1, 0}, {1, 1});  // right edge, full height
  panel->SetPivot({1, 0.5f});
  // The size is added to the span between the anchors: no width plus 270, and 640 - 20 = 620 high.
  // With the pivot on the right edge, the position is half the canvas width, 568.
  panel->SetSizeDelta({270, -20});
  EXPECT_EQ(panel->Size(), glm::vec2(270, 620));
  EXPECT_EQ(panel->WorldPosition(), glm::vec2(568, 0));
  canvas->SetSizeDelta({1386, 640});
  EXPECT_EQ(panel->WorldPosition(), glm::vec2(693, 0)) << "stretches with the canvas";
  Node* inner = Node::Create("Inner", panel);
  inner->SetAnchoredPosition({-135, 0});
  // The inner node starts from the panel's middle, 135 left of its right edge, and moves another
  // 135: 693 - 270 = 423.
  EXPECT_NEAR(inner->WorldPosition().x, 693 - 135 - 135, 1e-3);
}

TEST(Node, FindByPathAndReparent) {
  Scene scene;
  Node* a = Node::Create("A");
  Node* b = Node::Create("B", a);
  Node* c = Node::Create("C", b);
  EXPECT_EQ(scene.Find("A/B/C"), c);
  EXPECT_EQ(a->Find("B/C"), c);
  EXPECT_EQ(c->Path(), "A/B/C");
  c->SetParent(a);
  EXPECT_EQ(c->Path(), "A/C");
  // A new child goes in after the existing ones, so C follows B.
  EXPECT_EQ(c->SiblingIndex(), 1);
  c->SetAsFirstSibling();
  EXPECT_EQ(a->Child(0), c);
}
