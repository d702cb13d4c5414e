/*
 * Takes a picture from unloaded through pending to loaded or failed. Get waits for the pending
 * future or runs the loader itself, and Take stores the outcome and ends the pending state. A
 * failure is final: every later load or adoption is skipped.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <thread>

#include "engine/render/DrawnFrame.h"

namespace chalk {

void TextureSource::Take(TexturePtr texture) {
  pending_ = {};
  if (!texture) {
    failed_ = true;
    return;
  }
  if (!texture_) {
    texture_ = std::move(texture);
    Prepare(*texture_);
  } else {
    // Loaded again after a release: into the same object.
    texture_->Refill(*texture);
  }
  // Loaded for this frame: it counts as drawn in it.
  texture_->last_drawn_frame = DrawnFrame();
}

void TextureSource::Prepare(Texture& texture) const {
  texture.SetKeepPixels(keep_pixels_);
  // Once its pixels are dropped, the texture calls this loader to make grey regions.
  if (!keep_pixels_) texture.SetReload(load_);
}

Texture* TextureSource::Get() {
  // The conditional yields a copy of the future's pointer, so Take can reset pending_ without
  // losing the texture.
  if (!Loaded() && !failed_) Take(pending_.valid() ? pending_.get() : load_());
  return Loaded() ? texture_.get() : nullptr;
}

void TextureSource::LoadInBackground(std::function<TexturePtr()> work) {
  if (Loaded() || failed_ || pending_.valid()) return;
  // A future from std::async waits for its thread when the last copy goes, so destroying the
  // source can block.
  pending_ = std::async(std::launch::async, std::move(work)).share();
}

void TextureSource::Adopt(std::shared_future<TexturePtr> texture) {
  if (Loaded() || failed_ || pending_.valid() || !texture.valid()) return;
  pending_ = std::move(texture);
}

void TextureSource::LoadTogether(const std::vector<TextureSource*>& sources) {
  std::vector<TextureSource*> pending, begun;
  for (TextureSource* source : sources) {
    if (!source || source->Loaded() || source->failed_) continue;
    auto& list = source->pending_.valid() ? begun : pending;
    if (std::find(list.begin(), list.end(), source) == list.end()) list.push_back(source);
  }
  // A single one loads on first use as before; those begun in the background finish meanwhile.
  if (pending.size() >= 2) {
    // With three pending, two workers and this thread each fill their own slot; sources change
    // only after the joins.
    std::vector<TexturePtr> loaded(pending.size());
    std::vector<std::thread> workers;
    workers.reserve(pending.size() - 1);
    for (size_t i = 1; i < pending.size(); ++i)
      workers.emplace_back([&loaded, &pending, i] { loaded[i] = pending[i]->load_(); });
    loaded[0] = pending[0]->load_();
    for (auto& worker : workers) worker.join();
    for (size_t i = 0; i < pending.size(); ++i) pending[i]->Take(std::move(loaded[i]));
  }
  for (TextureSource* source : begun) source->Get();
}

}  // namespace chalk
