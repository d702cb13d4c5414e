/*
 * Each test built on this fixture gets a fresh UI raised in a fixed order: asset path, bundles,
 * root prefab, managers. After that the test moves the UI on by calling Frames.
 */
#pragma once
// The shipped bundles loaded, the UI root instantiated on an off-screen canvas and its managers ready.

#include <gtest/gtest.h>

#include "assets/AssetConfig.h"
#include "assets/BundleManager.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderDevice.h"
#include "engine/template/Prefab.h"
#include "support/CanvasScene.h"
#include "ui/root/UIRoot.h"
#include "ui/screens/ScreenManagers.h"

namespace chalk::test {

class Ui : public ::testing::Test, protected CanvasScene {
 protected:
  void SetUp() override {
    AssetUtility::streamingOverride = CHALK_BUNDLE_DIR;
    Asset::InitNow();
    BundleManager::LoadAllBundles(nullptr);
    Frames(2);
    // A failed ASSERT_TRUE returns from SetUp, so the prefab is not instantiated from bundles that
    // did not load.
    ASSERT_TRUE(BundleManager::IsAllBundleLoaded);
    BundleManager::LoadAsset<Prefab>(BundleNames::prefabs, "UIRoot")->Instantiate(canvas.Root());
    UIRoot::Instance()->Init();
    WindowManager::Instance().Init();
    PopWindowManager::Instance().Init();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene.Frame();
  }
};

}  // namespace chalk::test
