#include "engine/render/Sprite.h"

#include <algorithm>
#include <thread>

namespace chalk {

Texture* TextureSource::Get() {
  if (!texture_ && !failed_) {
    texture_ = load_();
    if (!texture_)
      failed_ = true;
    else
      Prepare(*texture_);
  }
  return texture_.get();
}

void TextureSource::Prepare(Texture& texture) const {
  texture.SetKeepPixels(keep_pixels_);
  if (!keep_pixels_) texture.SetReload(load_);
}

void TextureSource::LoadTogether(const std::vector<TextureSource*>& sources) {
  std::vector<TextureSource*> pending;
  for (TextureSource* source : sources)
    if (source && !source->texture_ && !source->failed_ &&
        std::find(pending.begin(), pending.end(), source) == pending.end())
      pending.push_back(source);
  if (pending.size() < 2) return;  // a single one loads on first use as before
  std::vector<TexturePtr> loaded(pending.size());
  std::vector<std::thread> workers;
  workers.reserve(pending.size() - 1);
  for (size_t i = 1; i < pending.size(); ++i)
    workers.emplace_back([&loaded, &pending, i] { loaded[i] = pending[i]->load_(); });
  loaded[0] = pending[0]->load_();
  for (auto& worker : workers) worker.join();
  for (size_t i = 0; i < pending.size(); ++i) {
    TextureSource* source = pending[i];
    source->texture_ = std::move(loaded[i]);
    if (!source->texture_)
      source->failed_ = true;
    else
      source->Prepare(*source->texture_);
  }
}

}  // namespace chalk
