/*
 * Builds buttons, toggles and sliders on a test canvas, sends them pointer input, and checks their
 * values, their looks and the order of their events. Input is delivered as soon as it is sent, so
 * clicks and values are read right after a tap, while scale and tint need frames to settle.
 * Counters and logs are filled by listeners that hold references to them. The later button tests
 * put a scroll view or a canvas group above the button, to see how a parent changes what a press
 * does.
 */
#include <string>
#include <vector>

#include "engine/canvas/CanvasFixture.h"
#include "engine/canvas/CanvasParts.h"
#include "engine/canvas/widgets/ScrollView.h"
#include "engine/canvas/widgets/Selectable.h"
#include "engine/canvas/widgets/Slider.h"
#include "engine/canvas/widgets/Toggle.h"
#include "engine/template/Prefab.h"

using namespace chalk;

namespace {

class WidgetsTest : public test::CanvasFixture {
 protected:
  // The listener keeps a reference to clicks, so the counter has to outlive the last click sent to
  // the button.
  Button* MakeButton(Node* parent, glm::vec2 at, int& clicks) {
    Node* node = Box("Button", parent, {120, 60}, at);
    auto* button = node->AddComponent<Button>();
    button->onClick.Add(Event<>::Listener::Lambda([&clicks] { ++clicks; }));
    return button;
  }
};

TEST_F(WidgetsTest, ButtonClicksOnceAndSquashesWhilePressed) {
  int clicks = 0;
  Button* button = MakeButton(nullptr, {0, 0}, clicks);
  Node* node = button->GetNode();
  Frames();
  glm::vec2 at = Window(node);
  Down(at);
  Frames(12);
  EXPECT_NEAR(node->LocalScale().x, 0.92f, 0.01f) << "squashed while held";
  EXPECT_EQ(button->CurrentState(), Selectable::State::kPressed);
  EXPECT_EQ(clicks, 0) << "no click before the release";
  Up(at);
  EXPECT_EQ(clicks, 1);
  Frames(60);
  EXPECT_FLOAT_EQ(node->LocalScale().x, 1.0f) << "springs back";

  // Released outside: no click.
  Down(at);
  // The button reaches 60 pixels either side of its centre, so 300 to the right is well outside.
  Up(at + glm::vec2(300, 0));
  EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, DragStartingOnAButtonScrollsItsParentAndCancelsTheClick) {
  Node* view = Box("Scroll", nullptr, {400, 300});
  auto* scroll = view->AddComponent<ScrollView>();
  Node* content = Box("Content", view, {0, 1000});
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  scroll->content = content;
  int clicks = 0;
  Button* button = MakeButton(content, {0, -100}, clicks);
  // Hung from the content's top edge, the button lies 100 below it, inside the 300-high view.
  // Measured from the middle of the 1000-high content it would be 600 down and out of reach.
  button->GetNode()->SetAnchors({0.5f, 1}, {0.5f, 1});
  Frames();
  glm::vec2 at = Window(button->GetNode());
  // Subtracting from window y moves the pointer up, which carries the content up and makes its
  // offset positive.
  Drag(at, at - glm::vec2(0, 100));
  EXPECT_EQ(clicks, 0) << "the drag took the press";
  EXPECT_GT(content->AnchoredPosition().y, 50) << "the scroll view moved";
  Frames(60);
  EXPECT_FALSE(button->IsPressed());
  EXPECT_FLOAT_EQ(button->GetNode()->LocalScale().x, 1.0f);
  // A plain tap on the same button, back in view, still clicks.
  scroll->StopMovement();
  scroll->SetContentPosition({0, 0});
  Frames();
  Tap(Window(button->GetNode()));
  EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, GroupThatIsNotInteractableDisablesButtonsAndShowsThem) {
  Node* panel = Node::Create("Panel", canvas_.Root());
  auto* group = panel->AddComponent<CanvasGroup>();
  int clicks = 0;
  Button* button = MakeButton(panel, {0, 0}, clicks);
  group->interactable = false;
  Frames(20);
  // Besides trying to click, this leaves the pointer over the button, which is why it turns
  // highlighted rather than normal once the group is interactable again.
  Tap(Window(button->GetNode()));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button->CurrentState(), Selectable::State::kDisabled);
  auto* image = button->GetNode()->GetComponent<Image>();
  EXPECT_EQ(image->GetTint(), button->colors.disabled);
  EXPECT_EQ(image->GetColor(), Color::White()) << "the tint leaves the colour alone";
  group->interactable = true;
  // The tint fades over several frames, and the comparisons are exact, so the fade has to be over
  // first.
  Frames(20);
  EXPECT_EQ(image->GetTint(), button->colors.highlighted) << "the pointer is still over it";
  MoveTo({5, 5});
  Frames(20);
  EXPECT_EQ(image->GetTint(), button->colors.normal);
  Tap(Window(button->GetNode()));
  EXPECT_EQ(clicks, 1);
}

// A and B leave isOn at its default while C turns it off, so the group has to settle which toggle
// stays on. Each Check image is the graphic its toggle shows or hides, found through an @ path.
const char* kTabs = R"({"name": "Tabs", "children": [
  {"name": "Group", "ToggleGroup": {}},
  {"name": "A", "rect": {"size": [100, 50], "pos": [-200, 0]}, "Image": {},
   "Toggle": {"group": "@Group", "graphic": "@A/Check"},
   "children": [{"name": "Check", "rect": {"size": [20, 20]}, "Image": {}}]},
  {"name": "B", "rect": {"size": [100, 50], "pos": [0, 0]}, "Image": {},
   "Toggle": {"group": "@Group", "graphic": "@B/Check"},
   "children": [{"name": "Check", "rect": {"size": [20, 20]}, "Image": {}}]},
  {"name": "C", "rect": {"size": [100, 50], "pos": [200, 0]}, "Image": {},
   "Toggle": {"group": "@Group", "graphic": "@C/Check", "isOn": false},
   "children": [{"name": "Check", "rect": {"size": [20, 20]}, "Image": {}}]}
]})";

TEST_F(WidgetsTest, ToggleGroupKeepsExactlyOneOn) {
  auto prefab = Prefab::Parse(kTabs, "Tabs");
  Node* tabs = prefab->Instantiate(canvas_.Root());
  // Stops here if the prefab did not load as written, since the two lookups below use what they
  // find without checking it.
  ASSERT_EQ(prefab->LastProblemCount(), 0);
  auto toggle = [&](const char* name) { return tabs->Find(name)->GetComponent<Toggle>(); };
  auto check = [&](const char* name) {
    return tabs->Find(std::string(name) + "/Check")->GetComponent<Image>();
  };
  Frames();
  EXPECT_TRUE(toggle("A")->IsOn()) << "the first one on stays on";
  EXPECT_FALSE(toggle("B")->IsOn());
  EXPECT_TRUE(check("A")->Enabled());
  EXPECT_FALSE(check("B")->Enabled());

  std::vector<std::string> log;
  // Listeners are added after the group has settled, so the log holds only what the taps cause.
  // The name is captured by value because the loop variable changes.
  for (const char* name : {"A", "B", "C"})
    toggle(name)->onValueChanged.Add(Event<bool>::Listener::Lambda(
        [&log, name](bool on) { log.push_back(std::string(name) + (on ? "+" : "-")); }));
  Tap(Window(tabs->Find("B")));
  // The old toggle goes off before the new one comes on, so a listener never hears of two being
  // on.
  EXPECT_EQ(log, (std::vector<std::string>{"A-", "B+"}));
  EXPECT_TRUE(check("B")->Enabled());
  EXPECT_FALSE(check("A")->Enabled());
  Tap(Window(tabs->Find("B")));
  EXPECT_TRUE(toggle("B")->IsOn()) << "the one that is on cannot be switched off";
  EXPECT_EQ(log.size(), 2u);

  tabs->Find("Group")->GetComponent<ToggleGroup>()->allowSwitchOff = true;
  Tap(Window(tabs->Find("B")));
  EXPECT_FALSE(toggle("B")->IsOn());
  EXPECT_EQ(tabs->Find("Group")->GetComponent<ToggleGroup>()->ActiveToggle(), nullptr);
}

class SliderTest : public WidgetsTest {
 protected:
  void SetUp() override {
    node = Box("Slider", nullptr, {400, 40});
    // Both areas stretch over the whole track, so an anchor inside them is a share of its 400
    // pixels: value 25 of 100 puts the anchor at 0.25, which is x = -100 from the centre.
    Node* fill_area = Node::Create("Fill Area", node);
    fill_area->SetAnchors({0, 0}, {1, 1});
    fill = Box("Fill", fill_area, {0, 0});
    Node* handle_area = Node::Create("Handle Area", node);
    handle_area->SetAnchors({0, 0}, {1, 1});
    handle = Box("Handle", handle_area, {20, 0});
    slider = node->AddComponent<Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->maxValue = 100;
    slider->onValueChanged.Add(Event<float>::Listener::Lambda([this](float v) { values.push_back(v); }));
    Frames();
  }
  // Window point at a share of the track's length.
  glm::vec2 Track(float t) { return Window(node, {-200 + 400 * t, 0}); }
  Node* node;
  Node* fill;
  Node* handle;
  Slider* slider;
  std::vector<float> values;
};

TEST_F(SliderTest, PressOnTheTrackJumpsThereAndDragFollows) {
  Tap(Track(0.25f));
  EXPECT_NEAR(slider->Value(), 25, 0.01f);
  EXPECT_NEAR(fill->AnchorMax().x, 0.25f, 1e-4f);
  EXPECT_NEAR(handle->AnchorMin().x, 0.25f, 1e-4f);
  EXPECT_NEAR(handle->WorldPosition().x, node->LocalToWorld({-100, 0}).x, 1e-3f);
  // 1.3 is 120 pixels past the right end and would be worth 130 without the clamp.
  Drag(Track(0.25f), Track(1.3f));
  EXPECT_FLOAT_EQ(slider->Value(), 100) << "clamped at the end";
  EXPECT_FLOAT_EQ(values.back(), 100);
  EXPECT_FALSE(slider->IsPressed()) << "the drag's end lets go";
}

TEST_F(SliderTest, TakingTheHandleKeepsWhereItWasHeld) {
  slider->SetValue(25);
  Frames();
  // Six pixels off centre is still on the 20-wide handle. The drag covers 40 of 400 pixels, worth
  // 10, so 25 becomes 35; jumping to the pointer would give 36.5, which the tolerance rules out.
  glm::vec2 held = Window(handle) + glm::vec2(6, 0);
  Drag(held, held + glm::vec2(40, 0));
  EXPECT_NEAR(slider->Value(), 35, 0.05f) << "moved by the drag, not to the pointer";
}

TEST_F(SliderTest, WholeNumbersRoundAndClickOrderIsKept) {
  slider->wholeNumbers = true;
  slider->maxValue = 10;
  // 0.37 of 10 is 3.7 and rounds to 4, then 6.2 rounds to 6. Each tap reports one change, although
  // it is both a press and a release.
  Tap(Track(0.37f));
  EXPECT_EQ(slider->Value(), 4);
  Tap(Track(0.62f));
  EXPECT_EQ(slider->Value(), 6);
  EXPECT_EQ(values, (std::vector<float>{4, 6}));
  slider->interactable = false;
  Tap(Track(0.9f));
  EXPECT_EQ(slider->Value(), 6) << "not while it cannot be used";
}

}  // namespace
