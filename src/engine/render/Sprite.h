#pragma once
// A region of a texture page with its size in canvas pixels, nine-slice borders and pivot.

#include <functional>
#include <future>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Texture.h"

namespace chalk {

// Produces a texture when it is first drawn (bundle pictures load lazily) and fills it again after a release:
// the texture stays the same object from its first load on, so what points at it never dangles.
class TextureSource {
 public:
  TextureSource(std::string name, std::function<TexturePtr()> load, bool keep_pixels)
      : name_(std::move(name)), load_(std::move(load)), keep_pixels_(keep_pixels) {}
  const std::string& Name() const { return name_; }
  // Loads on first use (or waits for a load begun in the background); null when the picture cannot be read
  // (logged by the loader).
  Texture* Get();
  bool Loaded() const { return texture_ && !texture_->Unloaded(); }
  // The texture if it was ever loaded (perhaps unloaded since), without loading it.
  Texture* Peek() const { return texture_.get(); }
  // Runs `work` (which must touch nothing the main thread changes) on a thread of its own; the first use
  // then takes its texture, waiting if it has not finished. Nothing happens when loaded or already begun.
  void LoadInBackground(std::function<TexturePtr()> work);
  // The same with a load begun elsewhere.
  void Adopt(std::shared_future<TexturePtr> texture);
  bool Loading() const { return pending_.valid(); }
  // Waits for a load begun in the background to end (its thread with it); the first use takes the texture.
  void FinishLoad() const {
    if (pending_.valid()) pending_.wait();
  }
  bool Failed() const { return failed_; }
  // Loads the given sources that are not loaded yet side by side, one thread each (a frame that first
  // shows several pages waits for the slowest, not for their sum). Loaders must be safe to run together.
  static void LoadTogether(const std::vector<TextureSource*>& sources);
  // Unloads the texture (its pixels and the back end's object); it is filled again when next used.
  void Release() {
    if (texture_) texture_->Unload();
  }

 private:
  void Prepare(Texture& texture) const;
  std::string name_;
  std::function<TexturePtr()> load_;
  void Take(TexturePtr texture);
  TexturePtr texture_;
  std::shared_future<TexturePtr> pending_;
  bool keep_pixels_;
  bool failed_ = false;
};

struct Sprite {
  std::string name;
  std::shared_ptr<TextureSource> source;
  glm::vec4 uv{0, 0, 1, 1};      // u0, v0 (top-left), u1, v1 (bottom-right)
  glm::vec2 size{0, 0};          // canvas pixels
  glm::vec4 border{0, 0, 0, 0};  // left, bottom, right, top in canvas pixels
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec4 margin{0, 0, 0, 0};  // clear edges: left, bottom, right, top in canvas pixels
};

}  // namespace chalk
