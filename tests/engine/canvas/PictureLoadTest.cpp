// Pictures first shown in the same frame load side by side, each once, with failures kept as failures.
#include <atomic>
#include <memory>

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"

using namespace chalk;

TEST(PictureLoad, SourcesLoadTogetherOnceAndFailuresStay) {
  // Atomic because loaders may run on several threads at once.
  std::atomic<int> calls{0};
  // The loader reports failure by returning null, and counts its calls either way.
  auto make = [&](int size, bool works) {
    return std::make_shared<TextureSource>(
        "page" + std::to_string(size),
        [&calls, size, works]() -> TexturePtr {
          ++calls;
          return works ? std::make_shared<Texture>(size, size, "page") : nullptr;
        },
        true);
  };
  // LoadTogether is given raw pointers, so these owners have to outlive the calls.
  auto a = make(4, true), b = make(8, true), broken = make(2, false), later = make(16, true);
  TextureSource::LoadTogether({a.get(), b.get(), a.get(), broken.get()});
  EXPECT_EQ(calls.load(), 3) << "a source named twice loads once";
  ASSERT_TRUE(a->Loaded() && b->Loaded());
  EXPECT_EQ(b->Get()->Width(), 8);
  EXPECT_TRUE(a->Get()->KeepPixels());
  EXPECT_TRUE(broken->Failed());
  EXPECT_EQ(broken->Get(), nullptr);
  TextureSource::LoadTogether({a.get(), broken.get(), later.get()});
  EXPECT_EQ(calls.load(), 3) << "loaded and failed sources are not tried again; one alone waits for its use";
  EXPECT_FALSE(later->Loaded());
  // Asking for the texture loads it on the spot, which is the fourth call.
  EXPECT_NE(later->Get(), nullptr);
  EXPECT_EQ(calls.load(), 4);
}

TEST(PictureLoad, ABackgroundLoadIsTakenInsteadOfLoadingAgain) {
  std::atomic<int> calls{0};
  // Only a source's own loader raises `calls`. The background loaders below do not, so the count
  // shows which of the two ran.
  auto make = [&](const std::string& name) {
    return std::make_shared<TextureSource>(
        name,
        [&calls]() -> TexturePtr {
          ++calls;
          return std::make_shared<Texture>(4, 4, "page");
        },
        true);
  };
  auto begun = make("begun"), broken = make("broken"), other = make("other"), third = make("third");
  // The sizes differ from the 4 of the source's own loader, so the width tells where a texture
  // came from.
  begun->LoadInBackground([] { return std::make_shared<Texture>(32, 32, "begun"); });
  broken->LoadInBackground([]() -> TexturePtr { return nullptr; });
  begun->LoadInBackground([] { return std::make_shared<Texture>(1, 1, "twice"); });
  // Nothing has taken the result yet, so the source still counts as loading.
  EXPECT_TRUE(begun->Loading());
  TextureSource::LoadTogether({begun.get(), other.get(), broken.get(), third.get()});
  EXPECT_EQ(calls.load(), 2) << "only the two not begun load themselves";
  ASSERT_TRUE(begun->Loaded() && other->Loaded() && third->Loaded());
  EXPECT_EQ(begun->Get()->Width(), 32) << "the first background load counts; a second is ignored";
  // The background loader does not ask for this; the setting comes from the source.
  EXPECT_TRUE(begun->Get()->KeepPixels());
  EXPECT_FALSE(begun->Loading());
  // A null from the background is final: the source's own loader would succeed, but is not tried.
  EXPECT_TRUE(broken->Failed());
  // A load begun and then asked for alone waits for it.
  auto alone = make("alone");
  alone->LoadInBackground([] { return std::make_shared<Texture>(8, 8, "alone"); });
  EXPECT_EQ(alone->Get()->Width(), 8);
  alone->LoadInBackground([] { return std::make_shared<Texture>(1, 1, "again"); });
  EXPECT_FALSE(alone->Loading()) << "a loaded source begins nothing";
  // `alone` got its texture from the background, so its own loader never ran.
  EXPECT_EQ(calls.load(), 2);
}
