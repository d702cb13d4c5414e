// Every shipped template instantiates with no unknown component, field or reference.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderDevice.h"
#include "engine/template/Prefab.h"
#include "platform/Options.h"
#include "platform/desktop/DesktopPlatform.h"
#include "support/LogGuard.h"

using namespace chalk;

TEST(Screens, EveryTemplateInstantiatesCleanly) {
  // The platform's services, as components read the clock, the device and the random source when they wake.
  namespace fs = std::filesystem;
  const fs::path data = fs::temp_directory_path() / ("chalk-screens-" + std::to_string(::getpid()));
  fs::remove_all(data);
  platform::Options options;
  options.dataDir = data;
  ASSERT_FALSE(platform::InstallDesktopPlatform(options).has_value());
  Scene scene;
  NullRenderDevice device{{1136, 640}};
  Canvas canvas{scene, device};
  for (const auto& entry : fs::directory_iterator(CHALK_BUNDLE_DIR))
    if (entry.path().extension() == ".zip")
      Assets::Instance().Mount(entry.path().string(), entry.path().stem().string());
  Bundle* prefabs = Assets::Instance().Find("prefabs");
  Bundle* resources = Assets::Instance().Find("resources");
  ASSERT_TRUE(prefabs && resources) << "the bundles are built with the tests";
  // The game's templates, and the app's own ones (under "Prefab/" in its resources).
  std::vector<std::string> names;
  for (const std::string& file : prefabs->Entries())
    if (file.size() > 5 && file.ends_with(".json")) names.push_back(file.substr(0, file.size() - 5));
  int own = 0;
  for (const std::string& file : resources->Entries())
    if (file.starts_with("Prefab/") && file.ends_with(".json")) {
      names.push_back(file.substr(0, file.size() - 5));
      ++own;
    }
  EXPECT_GE(own, 3) << "the overlay, the toast and the logo";
  // The quiz view's guide step asks for its group when it starts; with no guide mask in this bare scene its
  // step finds no pass button to show.
  chalk::test::ExpectLog("Not find pass guide btn");
  int count = 0;
  for (const std::string& name : names) {
    const Prefab* prefab = Assets::Instance().FindPrefab(name);
    ASSERT_TRUE(prefab) << name;
    Node* root = prefab->Instantiate(canvas.Root());
    EXPECT_EQ(prefab->LastProblemCount(), 0) << name;
    scene.Frame();
    root->Destroy();
    ++count;
  }
  EXPECT_GE(count, 3);
  fs::remove_all(data);
}
