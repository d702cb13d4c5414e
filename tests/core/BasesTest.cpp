#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/GameBase.h"
#include "core/base/MonoSingleton.h"
#include "core/base/Singleton.h"
#include "core/fsm/FSM.h"
#include "core/pools/Pools.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "support/LogGuard.h"

using namespace chalk;

namespace {
struct Counted : Singleton<Counted> {
  int created = 0;
  void OnCreateInstance() override { ++created; }
};

struct Placed : MonoSingleton<Placed> {
  int created = 0;
  void OnCreateInstance() override { ++created; }
};

std::vector<std::string> g_pauses;
struct Pausable : GameBase {
  explicit Pausable(std::string n) : name(std::move(n)) {}
  std::string name;
  bool sawSelfInAwake = true;
  void OnAwake() override {
    for (auto* each : allGameBaseInstance()) sawSelfInAwake = sawSelfInAwake && each != this;
  }
  void OnPauseToggle(bool pause) override { g_pauses.push_back(name + (pause ? "+" : "-")); }
};

struct Mode : FSMState {
  Mode(StateID id, std::vector<std::string>& log) : FSMState(nullptr, id), log(&log) {}
  std::vector<std::string>* log;
  void DoBeforeEntering() override { log->push_back("enter " + EnumName(ID())); }
  void DoBeforeLeaving() override { log->push_back("leave " + EnumName(ID())); }
  void Reason(Node*) override {}
  void Act(Node*) override {}
};
}  // namespace

TEST(Bases, SingletonsAreMadeOnceAndSceneOnesAreFound) {
  EXPECT_EQ(Counted::Instance().created, 1);
  EXPECT_EQ(Counted::Instance().created, 1);
  Scene scene;
  Node* holder = Node::Create("Holder");
  Placed* placed = holder->AddComponent<Placed>();
  EXPECT_EQ(&Placed::Instance(), placed);
  EXPECT_EQ(placed->created, 1);
  EXPECT_EQ(scene.FindComponents<Placed>().size(), 1u);
}

TEST(Bases, GameBaseRegistryAndPauseAll) {
  Scene scene;
  auto* a = Node::Create("A")->AddComponent<Pausable>("a");
  auto* b = Node::Create("B")->AddComponent<Pausable>("b");
  EXPECT_TRUE(a->sawSelfInAwake);
  ASSERT_EQ(GameBase::allGameBaseInstance().size(), 2u);
  GameBase::SetPauseAll(true);
  EXPECT_TRUE(a->IsPaused() && b->IsPaused());
  EXPECT_EQ(g_pauses, (std::vector<std::string>{"a+", "b+"}));
  b->GetNode()->Destroy();
  scene.Frame();
  EXPECT_EQ(GameBase::allGameBaseInstance().size(), 1u);
}

TEST(Bases, ForceGetAllChildListsChildrenBeforeTheirDescendants) {
  Scene scene;
  Node* root = Node::Create("Root");
  Node* a = Node::Create("A", root);
  Node::Create("A1", a);
  Node::Create("A2", a);
  Node* b = Node::Create("B", root);
  Node::Create("B1", b);
  std::unique_ptr<std::vector<Node*>> found;
  GameBase::ForceGetAllChild(root, found);
  std::vector<std::string> names;
  for (Node* node : *found) names.push_back(node->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "A1", "A2", "B1"}));
}

TEST(Bases, FiniteStateMachineMovesByTransition) {
  std::vector<std::string> log;
  Mode normal(StateID::Classmate_Normal, log), fast(StateID::Classmate_Fast, log),
      sleep(StateID::Classmate_Sleep, log);
  normal.AddTransition(Transition::Classmate_Normal2Fast, StateID::Classmate_Fast);
  normal.AddTransition(Transition::Classmate_Rand_Normal2Sleep, StateID::Classmate_Sleep);
  fast.AddTransition(Transition::Classmate_FastTimeOut, StateID::Classmate_Normal);
  FSMSystem machine(StateID::Classmate_Normal, &normal);
  machine.AddState(&normal);
  machine.AddState(&fast);
  log.clear();
  EXPECT_FALSE(machine.PerformTransition(Transition::Classmate_SleepInterupt));
  EXPECT_FALSE(
      machine.PerformTransition(Transition::Classmate_Rand_Normal2Sleep));  // sleep is not registered
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(machine.PerformTransition(Transition::Classmate_Normal2Fast));
  EXPECT_EQ(log, (std::vector<std::string>{"leave Classmate_Normal", "enter Classmate_Fast"}));
  EXPECT_EQ(machine.CurrentStateID(), StateID::Classmate_Fast);
  test::ExpectLog("already has transition Classmate_FastTimeOutImpossible");
  fast.AddTransition(Transition::Classmate_FastTimeOut, StateID::Classmate_Sleep);
  EXPECT_EQ(fast.GetOutputState(Transition::Classmate_FastTimeOut), StateID::Classmate_Normal);
}

TEST(Bases, PoolsCapAndReuseTheirNodes) {
  Scene scene;
  Node* templ = Node::Create("Paper");
  templ->SetActive(false);
  PoolManager::Instace().RequestPool(PoolLoadType::Hangup_Papers, 2, templ);
  Node* first = PoolManager::Instace().Spawn(PoolLoadType::Hangup_Papers);
  Node* second = PoolManager::Instace().Spawn(PoolLoadType::Hangup_Papers);
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->ActiveSelf());
  EXPECT_EQ(PoolManager::Instace().Spawn(PoolLoadType::Hangup_Papers), nullptr);
  PoolManager::Instace().UnSpawn(PoolLoadType::Hangup_Papers, first);
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_EQ(PoolManager::Instace().Spawn(PoolLoadType::Hangup_Papers), first);
  EXPECT_TRUE(first->ActiveSelf());
  EXPECT_EQ(PoolManager::Instace().Find(PoolLoadType::Hangup_Papers)->CreatedCount(), 2);
  test::ExpectLog("requested twice");
  PoolManager::Instace().RequestPool(PoolLoadType::Hangup_Papers, 2, templ);
  EXPECT_EQ(MaterialManager::Instance().GetMaterial(MaterialType::ImageGrey),
            MaterialManager::Instance().GetMaterial(MaterialType::ImageGrey));
  EXPECT_EQ(MaterialManager::GetMaterialPath(MaterialType::ImageGrey), "Custom/ImageGrey");
}
