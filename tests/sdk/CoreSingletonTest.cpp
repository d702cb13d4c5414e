/*
 * Checks the lifetime rules of two families of singletons: plain objects made under a lock, and
 * components that live on scene nodes. The small types at the top are the subjects, and the ones
 * that count OnSingletonInit let a test tell a fresh instance from a reused one. Component tests
 * build their nodes in the fixture's Scene and flush it where a removal is deferred. The quitting
 * flag is static per type, so each component test works on types of its own, and TearDown switches
 * unit test mode off again.
 */
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "sdk/corelib/Singleton.h"

namespace chalk {
namespace {

using namespace LumoraCore;

// Atomic because the first Instance() call may come from any of eight threads. It is a total for
// the process and is not reset, so the test expects 1 and then 2.
std::atomic<int> g_plainInits = 0;

class Plain final : public Singleton<Plain> {
  // The constructor is private, so the creator can reach it only through this friendship.
  friend class LumoraCore::SingletonCreator;
  Plain() = default;  // only the creator makes one

 public:
  void OnSingletonInit() override { ++g_plainInits; }
};

// Has no Instance() of its own and is reached through SingletonProperty. The count belongs to the
// object, so a replacement starts again and reads 1.
struct Held final : ISingleton {
  int inits = 0;
  void OnSingletonInit() override { ++inits; }
};

// Declaring the int constructor removes the implicit default one. The type still compiles as a
// singleton and fails only when Instance() is called.
struct NoDefault final : Singleton<NoDefault> {
  explicit NoDefault(int) {}
};

struct Alpha final : MonoSingleton<Alpha> {
  int inits = 0;
  void OnSingletonInit() override { ++inits; }
};
struct Beta final : MonoSingleton<Beta> {};
struct Gamma final : MonoSingleton<Gamma> {};
struct Delta final : MonoSingleton<Delta> {};
struct Placed final : MonoSingleton<Placed> {
  static constexpr MonoSingletonAttribute kMonoSingleton{"Managers/Audio/Placed", false};
};
struct Loose final : Component, ISingleton {};

class CoreSingleton : public ::testing::Test {
 protected:
  // The mode is static and would otherwise carry over into the next test.
  void TearDown() override { MonoSingletonCreator::IsUnitTestMode = false; }
  Scene scene;
};

TEST_F(CoreSingleton, PlainSingletonsAreMadeOnceUnderTheirLockAndAnewAfterDispose) {
  std::vector<std::thread> threads;
  std::vector<Plain*> seen(8);
  // Each thread writes its own slot of a vector sized beforehand, so the results need no lock;
  // they are read after the joins.
  for (int i = 0; i < 8; ++i) threads.emplace_back([&seen, i] { seen[i] = &Plain::Instance(); });
  for (auto& thread : threads) thread.join();
  for (Plain* each : seen) EXPECT_EQ(each, seen[0]);
  EXPECT_EQ(g_plainInits, 1);

  Plain::Instance().Dispose();
  EXPECT_EQ(Plain::Existing(), nullptr);
  Plain& again = Plain::Instance();
  EXPECT_EQ(g_plainInits, 2);
  EXPECT_EQ(&again, &Plain::Instance());

  // The holder gives a class of any base the same life.
  Held& held = SingletonProperty<Held>::Instance();
  EXPECT_EQ(held.inits, 1);
  EXPECT_EQ(&held, &SingletonProperty<Held>::Instance());
  SingletonProperty<Held>::Dispose();
  EXPECT_EQ(SingletonProperty<Held>::Instance().inits, 1);
  EXPECT_NE(&SingletonProperty<Held>::Instance(), &held);

  try {
    NoDefault::Instance();
    FAIL() << "a class without a parameterless constructor was made";
  } catch (const std::logic_error& error) {
    // The whole text is compared, so the type must appear without its namespaces.
    EXPECT_EQ(std::string(error.what()), "缺少构造函数   NoDefault");
  }
}

TEST_F(CoreSingleton, ComponentSingletonsLiveOnTheirPathsAndAreFoundInTheScene) {
  Alpha* alpha = Alpha::Instance();
  Beta* beta = Beta::Instance();
  ASSERT_TRUE(alpha && beta);
  Node* shared = scene.FindRoot("[MonoSingelton]");
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->ChildCount(), 2u);
  EXPECT_EQ(alpha->GetNode(), shared->Find("Alpha"));
  EXPECT_EQ(beta->GetNode(), shared->Find("Beta"));
  EXPECT_EQ(Alpha::Instance(), alpha);
  EXPECT_EQ(alpha->inits, 1);

  // A declared path is walked and built.
  Placed* placed = Placed::Instance();
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->GetNode(), scene.Find("Managers/Audio/Placed"));
  EXPECT_EQ(MonoSingletonCreator::FindNode("Managers/Video", false, true), nullptr);

  // Disposed: the next one is new, on a new node.
  alpha->Dispose();
  // Outside test mode the disposed node goes with this flush, so the next Instance() has to build
  // another.
  scene.FlushDestroyed();
  Alpha* next = Alpha::Instance();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->inits, 1);
  EXPECT_FALSE(Alpha::applicationIsQuitting);
}

TEST_F(CoreSingleton, APlacedComponentIsTakenAndADestroyedOneStopsTheType) {
  Node* home = Node::Create("Home");
  // Placed before the first Instance() call, so the search finds it and no shared root is made.
  Gamma* placed = home->AddComponent<Gamma>();
  EXPECT_EQ(Gamma::Instance(), placed);
  EXPECT_EQ(scene.FindRoot("[MonoSingelton]"), nullptr);

  // Destroyed other than by Dispose (the game quits): nothing new is made any more.
  home->Destroy();
  // Unlike Dispose, this way of going sets the quitting flag.
  scene.FlushDestroyed();
  EXPECT_TRUE(Gamma::applicationIsQuitting);
  EXPECT_EQ(Gamma::Instance(), nullptr);
  EXPECT_EQ(scene.FindRoot("[MonoSingelton]"), nullptr);
}

TEST_F(CoreSingleton, TheHolderMakesAnyComponentASingletonAndTestModeDisposesAtOnce) {
  MonoSingletonCreator::IsUnitTestMode = true;
  Loose* loose = MonoSingletonProperty<Loose>::Instance();
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(MonoSingletonProperty<Loose>::Instance(), loose);
  EXPECT_EQ(loose->GetNode(), scene.Find("[MonoSingelton]/Loose"));
  MonoSingletonProperty<Loose>::Dispose();
  // At once, and with the nodes above it.
  EXPECT_EQ(scene.FindRoot("[MonoSingelton]"), nullptr);
  EXPECT_NE(MonoSingletonProperty<Loose>::Instance(), nullptr);

  // Disposing a derived singleton in test mode leaves the type able to make the next one.
  Delta* first = Delta::Instance();
  ASSERT_NE(first, nullptr);
  first->Dispose();
  // Read without a scene flush, since test mode destroys inside Dispose itself.
  EXPECT_FALSE(Delta::applicationIsQuitting);
  EXPECT_NE(Delta::Instance(), nullptr);
}

}  // namespace
}  // namespace chalk
