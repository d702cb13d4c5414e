// Pictures first shown in the same frame load side by side, each once, with failures kept as failures.
#include <atomic>
#include <memory>

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"

using namespace chalk;

TEST(PictureLoad, SourcesLoadTogetherOnceAndFailuresStay) {
  std::atomic<int> calls{0};
  auto make = [&](int size, bool works) {
    return std::make_shared<TextureSource>(
        "page" + std::to_string(size),
        [&calls, size, works]() -> TexturePtr {
          ++calls;
          return works ? std::make_shared<Texture>(size, size, "page") : nullptr;
        },
        true);
  };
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
  EXPECT_NE(later->Get(), nullptr);
  EXPECT_EQ(calls.load(), 4);
}
