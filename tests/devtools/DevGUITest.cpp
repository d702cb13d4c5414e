/*
 * Builds developer menus without drawing them and checks the resulting tree of panels. Entries are
 * added by a slash-separated path below the static DevGUIRenderer::root, either directly through
 * DevViewMaker or by a registrar with its own folder, and panels missing along the path are made
 * on the way. The root, the screen size and the registrar list are static, so tests set or clear
 * what they depend on first.
 */
#include <gtest/gtest.h>

#include "devtools/gui/DevGUI.h"
#include "devtools/gui/DevelopeManager.h"
#include "engine/core/Component.h"
#include "support/LogGuard.h"

namespace chalk::Lumora::Develope {
namespace {

std::vector<std::string> Names(const DevPannel& pannel) {
  std::vector<std::string> names;
  for (const auto& entry : pannel.GetContents()) names.push_back(entry->NameID());
  return names;
}

// Null covers two cases: no entry has this name, or the entry is not a button that leads to a
// panel.
DevPannel* Child(const DevPannel& pannel, const std::string& name) {
  auto* next = dynamic_cast<DevButtonNext*>(pannel.FindChild(name));
  return next ? next->NextPannel() : nullptr;
}

// Takes folder and order as arguments, so one class can play several registrars. Init adds
// nothing, which leaves the entries to the test.
class Registrar : public DevelopeButtonRegister {
 public:
  Registrar(std::string root, int order) : root_(std::move(root)), order_(order) {}
  void Init() override {}
  std::string foldRoot() const override { return root_; }
  int index() const override { return order_; }

 private:
  std::string root_;
  int order_;
};

void FreshRoot() {
  // The size is set before the root is made, because a panel's layout depends on the orientation.
  DevGUIRenderer::SetScreenSize(1136, 640);
  DevGUIRenderer::root = std::make_shared<DevPannel>("Root");
}

TEST(DevGUI, PathsMakeEachPanelOnceWithItsBackButton) {
  FreshRoot();
  DevViewMaker::AddContent("A/B", std::make_shared<DevButtonDelegate>("x", nullptr));
  // A already exists from the path above, so y joins it behind B instead of creating a second A.
  DevViewMaker::AddContent("A", std::make_shared<DevButtonDelegate>("y", nullptr));
  DevPannel* a = Child(*DevGUIRenderer::root, "A");
  ASSERT_TRUE(a);
  EXPECT_EQ(Names(*DevGUIRenderer::root), (std::vector<std::string>{"A"}));
  EXPECT_EQ(Names(*a), (std::vector<std::string>{"返回", "B", "y"}));
  DevPannel* b = Child(*a, "B");
  ASSERT_TRUE(b);
  EXPECT_EQ(Names(*b), (std::vector<std::string>{"返回", "x"}));
  // Back leads to the panel it came from; back on the root's own close button closes the menu.
  DevGUIRenderer::ToggleVisible(true);
  // The back button is the first entry of a panel made from a path, so index 0 reaches it.
  dynamic_cast<DevButtonBack*>(b->GetContents()[0].get())->OnClick();
  EXPECT_EQ(DevGUIRenderer::m_CurrentContainer, a);
  // A back button without a target panel closes the menu.
  DevButtonBack("关闭", nullptr).OnClick();
  EXPECT_FALSE(DevGUIRenderer::IsOpen);
}

TEST(DevGUI, AnEntryInTheWayIsLoggedAndTheEntryLandsInTheDeepestPanel) {
  FreshRoot();
  test::ExpectLog("不是 IDevGUIContainer 类型");
  DevViewMaker::AddContent("", std::make_shared<DevButtonDelegate>("Speed", nullptr));
  // Speed is a plain button and cannot be entered. The walk logs this, stays at the root and makes
  // the Fast panel there.
  DevViewMaker::AddContent("Speed/Fast", std::make_shared<DevButtonDelegate>("x", nullptr));
  EXPECT_EQ(Names(*DevGUIRenderer::root), (std::vector<std::string>{"Speed", "Fast"}));
  // The same entry object twice is kept once.
  auto entry = std::make_shared<DevLabel>("l", nullptr);
  DevGUIRenderer::root->AddContent(entry);
  DevGUIRenderer::root->AddContent(entry);
  // Speed, Fast and one label make three: the second attempt with the same object adds nothing.
  EXPECT_EQ(DevGUIRenderer::root->GetContents().size(), 3u);
}

TEST(DevGUI, RegistrarsPlaceTheirEntriesUnderTheirFolder) {
  FreshRoot();
  Registrar tools("Tools", 0);
  tools.AddDelegateButtonWithLabel(
      "Speed", [] { return std::string("x1"); }, [] {});
  tools.AddLabel("Only", nullptr);
  // Without a handler the button is left out, but its label is still added, as the list of names
  // below shows.
  tools.AddDelegateButtonWithLabel("NoButton", nullptr, nullptr);
  std::string typed;
  tools.AddInput("Name", [&](const std::string& text) { typed = text; });
  DevPannel* pannel = Child(*DevGUIRenderer::root, "Tools");
  ASSERT_TRUE(pannel);
  EXPECT_EQ(Names(*pannel),
            (std::vector<std::string>{"返回", "Speedlabel", "Speed", "Only", "NoButtonlabel", "Name"}));
  EXPECT_EQ(dynamic_cast<DevLabel*>(pannel->FindChild("Speedlabel"))->Text(), "x1");
  // A label without a text callback shows its own name.
  EXPECT_EQ(dynamic_cast<DevLabel*>(pannel->FindChild("Only"))->Text(), "Only");
  auto* input = dynamic_cast<DevInput*>(pannel->FindChild("Name"));
  input->Edited("abc");
  input->Edited("abc");
  EXPECT_EQ(typed, "abc");
  // The split is at the last slash, so the folder part may itself contain slashes; without a slash
  // it is empty.
  EXPECT_EQ(DevelopeButtonRegister::SplitPath("a/b/c"), (std::pair<std::string, std::string>{"a/b", "c"}));
  EXPECT_EQ(DevelopeButtonRegister::SplitPath("c"), (std::pair<std::string, std::string>{"", "c"}));
  // An empty root adds no leading slash to the path.
  EXPECT_EQ(Registrar("", 0).PathCombine("x"), "x");
}

TEST(DevGUI, EntriesFillColumnsTopToBottomByOrientation) {
  DevGUIRenderer::SetScreenSize(640, 1136);
  DevPannel portrait("p");
  EXPECT_EQ(portrait.perColumnShowCount, 15);
  // Indices start at zero, so with 15 entries to a column, index 15 opens the second one at x =
  // 210. Rows are 60 high, which puts index 14 at y = 840.
  DevRect sixteenth = portrait.EntryRect(15);
  EXPECT_FLOAT_EQ(sixteenth.x, 210);
  EXPECT_FLOAT_EQ(sixteenth.y, 0);
  EXPECT_FLOAT_EQ(portrait.EntryRect(14).y, 14 * 60);
  DevGUIRenderer::SetScreenSize(1136, 640);
  DevPannel landscape("l");
  EXPECT_EQ(landscape.perColumnShowCount, 9);
  EXPECT_FLOAT_EQ(landscape.ScrollViewW, 1136);
  EXPECT_FLOAT_EQ(landscape.EntryRect(9).x, 210);
  EXPECT_EQ(DevGUIRenderer::DesignSize(), (std::pair<float, float>{1138, 640}));
}

// Both a component and a registrar, the combination that CreateAll has to leave out: a component
// made by a bare factory call would belong to no node.
class SceneRegistrar : public Component, public DevelopeButtonRegister {
 public:
  void Init() override {}
  std::string foldRoot() const override { return ""; }
};

TEST(DevGUI, RegistrarsAreMadeInIndexOrderAndSceneComponentsAreSkipped) {
  auto& registry = DevelopeButtonRegister::Registry();
  // Entries registered elsewhere in the program would change the count and order checked below.
  registry.clear();
  auto add = [&](const char* name, int order) {
    // The factory runs after add has returned, so it captures name and order by value.
    registry.push_back(
        {name, false, [=] { return std::unique_ptr<DevelopeButtonRegister>(new Registrar(name, order)); }});
  };
  add("late", 0);
  add("first", -999);
  add("middle", -5);
  // An entry without a factory cannot be created and has to be passed over, not called.
  registry.push_back({"abstract", false, nullptr});
  registry.push_back(
      {"SceneRegistrar", true, [] { return std::unique_ptr<DevelopeButtonRegister>(new SceneRegistrar()); }});
  auto made = DevelopeButtonRegister::CreateAll();
  // Five are registered and three made, sorted by rising index: -999, -5, 0, whatever the order of
  // registration.
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(made[0]->foldRoot(), "first");
  EXPECT_EQ(made[1]->foldRoot(), "middle");
  EXPECT_EQ(made[2]->foldRoot(), "late");
}

TEST(DevGUI, SpeedKeysDoubleHalveAndClampTheTimeScale) {
  float scale = 1;
  for (int i = 0; i < 3; ++i) scale = DevelopeManager::NextTimeScale(scale, Key::kPeriod);
  EXPECT_FLOAT_EQ(scale, 8);
  // From 8 the scale goes 16, 32, 64, and then stops at 100 instead of reaching 128.
  for (int i = 0; i < 5; ++i) scale = DevelopeManager::NextTimeScale(scale, Key::kPeriod);
  EXPECT_FLOAT_EQ(scale, 100);
  // Half of 0.015 is 0.0075, which is raised to the lower limit of 0.01.
  EXPECT_FLOAT_EQ(DevelopeManager::NextTimeScale(0.015f, Key::kComma), 0.01f);
  EXPECT_FLOAT_EQ(DevelopeManager::NextTimeScale(7, Key::kSlash), 1);
  EXPECT_FLOAT_EQ(DevelopeManager::NextTimeScale(7, Key::kM), 0.1f);
  // A key without a meaning here returns the scale unchanged.
  EXPECT_FLOAT_EQ(DevelopeManager::NextTimeScale(7, Key::kA), 7);
}

}  // namespace
}  // namespace chalk::Lumora::Develope
