// Every shipped template instantiates with no unknown component, field or reference.
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderDevice.h"
#include "engine/template/Prefab.h"

using namespace chalk;

TEST(Screens, EveryTemplateInstantiatesCleanly) {
  Scene scene;
  NullRenderDevice device{{1136, 640}};
  Canvas canvas{scene, device};
  namespace fs = std::filesystem;
  for (const auto& entry : fs::directory_iterator(CHALK_BUNDLE_DIR))
    if (entry.path().extension() == ".zip")
      Assets::Instance().Mount(entry.path().string(), entry.path().stem().string());
  Bundle* prefabs = Assets::Instance().Find("prefabs");
  ASSERT_TRUE(prefabs) << "the prefabs bundle is built with the tests";
  int count = 0;
  for (const std::string& file : prefabs->Entries()) {
    if (file.size() < 5 || file.substr(file.size() - 5) != ".json") continue;
    std::string name = file.substr(0, file.size() - 5);
    const Prefab* prefab = Assets::Instance().FindPrefab(name);
    ASSERT_TRUE(prefab) << name;
    Node* root = prefab->Instantiate(canvas.Root());
    EXPECT_EQ(prefab->LastProblemCount(), 0) << name;
    scene.Frame();
    root->Destroy();
    ++count;
  }
  EXPECT_GE(count, 3);
}
