/*
 * Drives the shape overlap system through small scenes and compares the events it sends with the
 * expected ones. Helper functions build nodes carrying one box or circle, and a listener component
 * on the same node turns each enter, stay or exit into a text line and remembers the normal. A
 * test installs a world into a local scene, advances it by world steps or by scene frames, then
 * reads the log, the contact count or a query result. Several tests compare the log with an exact
 * sequence, so the order of events is checked as well as their content.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/shapes/BoxShape.h"
#include "engine/shapes/CircleShape.h"
#include "engine/shapes/ShapeWorld.h"

using namespace chalk;

namespace {

// Writes "Node enter Other" lines and keeps the last normal it heard.
struct Recorder : Component, ShapeListener {
  explicit Recorder(std::vector<std::string>& log) : log(&log) {}
  // Recorders on both sides of a contact append to one borrowed vector, so its lines stand in
  // delivery order across nodes.
  std::vector<std::string>* log;
  glm::vec2 normal{0, 0};
  void Note(const char* what, const ShapeContact& contact) {
    log->push_back(GetNode()->Name() + " " + what + " " +
                   (contact.other_node ? contact.other_node->Name() : "?"));
    // Stay and exit overwrite it too, so a test that wants the enter normal must copy it before a
    // later step.
    normal = contact.normal;
  }
  void OnShapeEnter(const ShapeContact& contact) override { Note("enter", contact); }
  void OnShapeStay(const ShapeContact& contact) override { Note("stay", contact); }
  void OnShapeExit(const ShapeContact& contact) override { Note("exit", contact); }
};

// Moves its node along x by a fixed amount each fixed step and counts the steps.
struct Mover : Component {
  // After n fixed steps the node stands at its start plus n times this value, which lets a test
  // turn a step count into a position.
  float step = 0.1f;
  int steps = 0;
  void FixedUpdate() override {
    ++steps;
    GetNode()->SetAnchoredPosition(GetNode()->AnchoredPosition() + glm::vec2(step, 0));
  }
};

// No scene is passed in, so the tests create their Scene before calling this. The size is the full
// width and height: the default box reaches 0.5 from its centre.
Node* MakeBox(const std::string& name, glm::vec2 at, glm::vec2 size = {1, 1}, float degrees = 0) {
  Node* node = Node::Create(name);
  node->SetAnchoredPosition(at);
  node->SetLocalRotation(degrees);
  node->AddComponent<BoxShape>()->size = size;
  return node;
}

Node* MakeCircle(const std::string& name, glm::vec2 at, float radius = 0.5f) {
  Node* node = Node::Create(name);
  node->SetAnchoredPosition(at);
  node->AddComponent<CircleShape>()->radius = radius;
  return node;
}

void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << "normal (" << actual.x << ", " << actual.y << ")";
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << "normal (" << actual.x << ", " << actual.y << ")";
}

}  // namespace

TEST(ShapeWorld, EnterStayExitOverFixedSteps) {
  Scene scene;
  ShapeWorld::Install(scene);
  std::vector<std::string> log;
  Node* wall = MakeBox("Wall", {0, 0});
  auto* wall_ears = wall->AddComponent<Recorder>(log);
  // The odd start keeps positions 0.05 away from the contact edge, so rounding in the repeated
  // additions cannot shift an event by a step: x is -1.05 after 19 steps, -0.95 after 20, 0.95
  // after 39 and 1.05 after 40.
  Node* ball = MakeCircle("Ball", {-2.95f, 0});
  auto* ball_ears = ball->AddComponent<Recorder>(log);
  auto* mover = ball->AddComponent<Mover>();

  // The ball's centre crosses (-1, 1) exclusive: steps 20 to 39 overlap.
  std::vector<int> enter_steps, exit_steps;
  int stays = 0;
  glm::vec2 ball_enter_normal{0, 0}, wall_enter_normal{0, 0};
  // The frame limit ends the loop even if fixed steps stop coming. The step count is read after
  // the frame, so the recorded numbers are exact only while a frame runs at most one fixed step.
  for (int frame = 0; frame < 60 && mover->steps < 50; ++frame) {
    log.clear();
    scene.Frame();
    for (const auto& line : log) {
      if (line == "Ball enter Wall") {
        enter_steps.push_back(mover->steps);
        ball_enter_normal = ball_ears->normal;
      } else if (line == "Wall enter Ball") {
        wall_enter_normal = wall_ears->normal;
      } else if (line == "Ball stay Wall") {
        ++stays;
      } else if (line == "Ball exit Wall") {
        exit_steps.push_back(mover->steps);
      }
    }
    // Every event reaches both sides.
    size_t ball_lines = std::count_if(log.begin(), log.end(), [](auto& l) { return l.starts_with("Ball "); });
    EXPECT_EQ(ball_lines * 2, log.size());
  }
  EXPECT_EQ(enter_steps, std::vector<int>{20});
  // Of the 20 overlapping steps the first reports enter instead of stay.
  EXPECT_EQ(stays, 19);
  EXPECT_EQ(exit_steps, std::vector<int>{40});
  ExpectNear(ball_enter_normal, {1, 0});
  ExpectNear(wall_enter_normal, {-1, 0});
  EXPECT_EQ(ShapeWorld::Current()->ContactCount(), 0u);
}

// Shape a has a fixed size, a unit box or a circle of the default radius 0.5; only b varies in
// size and scale.
struct NormalCase {
  const char* name;
  bool a_circle;
  glm::vec2 a_at;
  float a_degrees;
  bool b_circle;
  glm::vec2 b_at;
  float b_degrees;
  glm::vec2 b_size;  // box size, or (radius, _) for a circle
  // Scales b's node and with it the shape. The unit box at x = 1.4 with scale 2 starts at 0.4,
  // inside a's radius of 0.5; unscaled it would start at 0.9 and miss.
  float b_scale;
  glm::vec2 normal;  // from a to b; nullopt-like zero means no contact
};

TEST(ShapeWorld, ContactNormalsPointFromSelfToOther) {
  const float d = std::sqrt(0.5f);
  // Box normals follow the axis of least overlap: at (0.9, 0.2) two unit boxes overlap by 0.1 in x
  // and 0.8 in y, so x wins. In "box turned-box apart" the world axes do overlap, as a reaches
  // 0.707 and b starts at 0.4. Only the diagonal separates them, 0.5 against 0.566, so comparing
  // upright bounds would report a false contact.
  const NormalCase cases[] = {
      {"circle-box", true, {0, 0}, 0, false, {0.8f, 0.3f}, 0, {1, 1}, 1, {1, 0}},
      {"circle-box turned", true, {0, 0}, 0, false, {0.6f, 0.6f}, 45, {1, 1}, 1, {d, d}},
      {"circle-box apart", true, {0, 0}, 0, false, {0.9f, 0.9f}, 45, {1, 1}, 1, {0, 0}},
      {"circle inside box", true, {0.7f, 0.1f}, 0, false, {0, 0}, 0, {2, 2}, 1, {-1, 0}},
      {"circle-scaled box", true, {0, 0}, 0, false, {1.4f, 0}, 0, {1, 1}, 2, {1, 0}},
      {"box-box", false, {0, 0}, 0, false, {0.9f, 0.2f}, 0, {1, 1}, 1, {1, 0}},
      {"box-box turned other", false, {0, 0}, 0, false, {0, 1.1f}, 45, {1, 1}, 1, {0, 1}},
      {"box turned-box", false, {0, 0}, 45, false, {0.6f, 0.6f}, 0, {1, 1}, 1, {d, d}},
      {"box turned-box apart", false, {0, 0}, 45, false, {0.9f, 0.9f}, 0, {1, 1}, 1, {0, 0}},
      {"box-circle", false, {0, 0}, 0, true, {0.2f, -0.8f}, 0, {0.5f, 0}, 1, {0, -1}},
      {"circle-circle", true, {0, 0}, 0, true, {0.6f, 0.8f}, 0, {0.6f, 0}, 1, {0.6f, 0.8f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    ShapeWorld& world = ShapeWorld::Install(scene);
    std::vector<std::string> log;
    Node* a = c.a_circle ? MakeCircle("A", c.a_at) : MakeBox("A", c.a_at, {1, 1}, c.a_degrees);
    Node* b = c.b_circle ? MakeCircle("B", c.b_at, c.b_size.x) : MakeBox("B", c.b_at, c.b_size, c.b_degrees);
    b->SetLocalScale(c.b_scale);
    auto* a_ears = a->AddComponent<Recorder>(log);
    auto* b_ears = b->AddComponent<Recorder>(log);
    world.Step();
    // A real normal has length one, so the zero vector is free to mean that no event may arrive.
    if (c.normal == glm::vec2(0, 0)) {
      EXPECT_TRUE(log.empty());
      continue;
    }
    EXPECT_EQ(log, (std::vector<std::string>{"A enter B", "B enter A"}));
    ExpectNear(a_ears->normal, c.normal);
    ExpectNear(b_ears->normal, -c.normal);
  }
}

TEST(ShapeWorld, ExitWhenShapeDisabledHiddenOrDestroyed) {
  enum class End { kDisableShape, kHideNode, kHideParent, kDestroyShape, kDestroyNode };
  for (End end :
       {End::kDisableShape, End::kHideNode, End::kHideParent, End::kDestroyShape, End::kDestroyNode}) {
    SCOPED_TRACE(static_cast<int>(end));
    Scene scene;
    ShapeWorld& world = ShapeWorld::Install(scene);
    std::vector<std::string> log;
    Node* holder = Node::Create("Holder");
    Node* a = MakeBox("A", {0, 0});
    a->SetParent(holder);
    a->AddComponent<Recorder>(log);
    MakeCircle("B", {0.5f, 0})->AddComponent<Recorder>(log);
    world.Step();
    ASSERT_EQ(log.size(), 2u);
    log.clear();

    // Reads as false once the node is gone, so the end of the test can ask about the node without
    // touching a dead pointer.
    Ref<Node> a_ref(a);
    switch (end) {
      case End::kDisableShape:
        a->GetComponent<BoxShape>()->SetEnabled(false);
        break;
      case End::kHideNode:
        a->SetActive(false);
        break;
      case End::kHideParent:
        holder->SetActive(false);
        break;
      case End::kDestroyShape:
        a->GetComponent<BoxShape>()->Destroy();
        break;
      case End::kDestroyNode:
        a->Destroy();
        EXPECT_TRUE(log.empty()) << "a node goes at the frame's end";
        scene.FlushDestroyed();
        break;
    }
    // Both sides hear it at once, even the side that went away.
    EXPECT_EQ(log, (std::vector<std::string>{"A exit B", "B exit A"}));
    EXPECT_EQ(world.ContactCount(), 0u);
    log.clear();
    world.Step();
    // The streamed front() is evaluated only when the check fails, so it does not run on an empty
    // log.
    EXPECT_TRUE(log.empty()) << log.front();

    // These three endings can be undone. Undoing them together, whichever was used, must still
    // give a single enter for each side.
    if (end == End::kHideNode || end == End::kHideParent || end == End::kDisableShape) {
      a->GetComponent<BoxShape>()->SetEnabled(true);
      a->SetActive(true);
      holder->SetActive(true);
      world.Step();
      EXPECT_EQ(log, (std::vector<std::string>{"A enter B", "B enter A"}));
    } else {
      // Destroying only the shape leaves its node alive after the flush, while destroying the node
      // empties the reference.
      scene.FlushDestroyed();
      EXPECT_EQ(end == End::kDestroyNode, !a_ref);
    }
  }
}

// A handler that ends one contact and starts another while the step's events go out.
struct Meddler : Component, ShapeListener {
  // The test fills in this pointer and the victim after adding the component; both must be set
  // before the first stay arrives, because the handlers use them unchecked.
  std::vector<std::string>* log = nullptr;
  Node* victim = nullptr;
  // Limits the change to the first stay; otherwise later stays would each add another D.
  bool done = false;
  void OnShapeStay(const ShapeContact& contact) override {
    log->push_back("A stay " + contact.other_node->Name());
    if (done) return;
    done = true;
    victim->GetComponent<CircleShape>()->SetEnabled(false);
    // D's centre is 0.4 above A's top edge, within its radius of 0.5, so it meets A. It is about
    // 1.03 from B, more than the two radii together, so no B and D lines are expected.
    MakeCircle("D", {0, 0.9f})->AddComponent<Recorder>(*log);
  }
  void OnShapeEnter(const ShapeContact& contact) override {
    log->push_back("A enter " + contact.other_node->Name());
  }
  void OnShapeExit(const ShapeContact& contact) override {
    log->push_back("A exit " + contact.other_node->Name());
  }
};

TEST(ShapeWorld, PairsStayStableWhileHandlersChangeShapes) {
  Scene scene;
  ShapeWorld& world = ShapeWorld::Install(scene);
  std::vector<std::string> log;
  auto* meddler = MakeBox("A", {0, 0})->AddComponent<Meddler>();
  meddler->log = &log;
  MakeCircle("B", {0.5f, 0})->AddComponent<Recorder>(log);
  // B and C are exactly 1 apart, the sum of their radii. Touching does not count as contact, so
  // the log has no line between them.
  Node* c = MakeCircle("C", {-0.5f, 0});
  c->AddComponent<Recorder>(log);
  meddler->victim = c;
  world.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"A enter B", "B enter A", "A enter C", "C enter A"}));
  log.clear();

  // C is disabled inside A's stay with B, yet B's stay is expected before the exits: the pair
  // being delivered finishes on both sides first.
  world.Step();
  // C's queued stay is dropped for its exit; D, added mid-step, waits for the next step.
  EXPECT_EQ(log, (std::vector<std::string>{"A stay B", "B stay A", "A exit C", "C exit A"}));
  log.clear();
  world.Step();
  // New contacts are reported ahead of continuing ones, even though D was created last.
  EXPECT_EQ(log, (std::vector<std::string>{"A enter D", "D enter A", "A stay B", "B stay A"}));
}

TEST(ShapeWorld, QueriesAndLayers) {
  Scene scene;
  Node* near_box = MakeBox("Near", {2, 0});
  // Shapes made before the world is installed take part too.
  ShapeWorld& world = ShapeWorld::Install(scene);
  Node* far_circle = MakeCircle("Far", {5, 0});
  // If it were active, its edge at about 1.51 from the origin would put it in the first query's
  // result.
  Node* hidden = MakeCircle("Hidden", {2, 0.2f});
  hidden->SetActive(false);
  Node* other_layer = MakeCircle("OtherLayer", {3, 0}, 0.25f);
  other_layer->GetComponent<CircleShape>()->layer = 3;

  auto names = [](const std::vector<Shape*>& shapes) {
    std::vector<std::string> out;
    for (Shape* s : shapes) out.push_back(s->GetNode()->Name());
    return out;
  };
  EXPECT_EQ(names(world.OverlapCircle({0, 0}, 1.6f)), (std::vector<std::string>{"Near"}));
  // This circle spans x from 2.8 to 5.2. Far starts at 4.5 and OtherLayer ends at 3.25, but Near
  // ends at 2.5 and stays out.
  EXPECT_EQ(names(world.OverlapCircle({4, 0}, 1.2f)), (std::vector<std::string>{"Far", "OtherLayer"}));
  // The last argument is a set of layer bits, so 1 << 3 selects layer 3 alone.
  EXPECT_EQ(names(world.OverlapCircle({4, 0}, 1.2f, 1 << 3)), (std::vector<std::string>{"OtherLayer"}));
  EXPECT_TRUE(world.OverlapCircle({0, 0}, 1.4f).empty());

  auto hit = world.Raycast({0, 0}, {1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->shape->GetNode(), near_box);
  EXPECT_NEAR(hit->distance, 1.5f, 1e-4f);
  ExpectNear(hit->normal, {-1, 0});
  hit = world.Raycast({10, 0}, {-1, 0}, 10, 1 << 0);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->shape->GetNode(), far_circle);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
  ExpectNear(hit->normal, {1, 0});
  // Near's face is 1.5 away, so a ray of length 1.4 ends short of it.
  EXPECT_FALSE(world.Raycast({0, 0}, {1, 0}, 1.4f));
  hit = world.Raycast({2, -0.3f}, {0, 1}, 10);
  ASSERT_TRUE(hit) << "a ray from inside a shape hits it at once";
  EXPECT_EQ(hit->shape->GetNode(), near_box);
  EXPECT_EQ(hit->distance, 0);
  EXPECT_FALSE(world.Raycast({0, 0}, {0, 1}, 10));

  // Masks: the overlapping circles meet only when each mask holds the other's layer.
  Node* probe = MakeCircle("Probe", {3, 0}, 0.25f);
  world.Step();
  EXPECT_EQ(world.ContactCount(), 1u);
  // Clearing one side's bit is enough to end the contact, although OtherLayer still accepts
  // Probe's layer. The change shows at the next step.
  probe->GetComponent<CircleShape>()->mask = ~(1 << 3);
  world.Step();
  EXPECT_EQ(world.ContactCount(), 0u);
}
