#pragma once
// The packed content the engine draws and plays: bundles (zip archives) mounted by name, their sprites,
// screen templates and raw files. Lookups by name search the named bundle first and then every mounted
// bundle. Pictures (atlas pages and large ones) load when first drawn and are unloaded when nothing has drawn
// them for a while.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SharedBytes.h"
#include "engine/render/Sprite.h"

namespace chalk {

class Prefab;

class Bundle {
 public:
  ~Bundle();
  const std::string& Name() const { return name_; }
  bool Has(std::string_view entry) const;
  // The bytes of one entry; nullopt (and a logged error) when it is missing or unreadable.
  std::optional<std::string> Read(std::string_view entry) const;
  // The same as bytes, for readers that keep them (fonts): no second copy.
  std::optional<std::vector<uint8_t>> ReadBytes(std::string_view entry) const;
  std::vector<std::string> Entries() const;
  // The entry without a copy where it is stored uncompressed (fonts are): its pages load as they are read.
  // A compressed entry is read whole. nullopt (and a logged error) as for Read.
  std::optional<SharedBytes> View(std::string_view entry) const;

 private:
  friend class Assets;
  Bundle() = default;
  std::string name_;
  std::string path_;
  struct Archive;
  std::unique_ptr<Archive> archive_;
  template <class Bytes>
  std::optional<Bytes> ReadAs(std::string_view entry) const;
};

class Assets {
 public:
  // The process-wide store (created with the engine).
  static Assets& Instance();

  // Opens OUT/NAME.zip as bundle NAME. A missing or damaged archive logs one line and gives null.
  Bundle* Mount(const std::string& path, const std::string& name);
  Bundle* Find(std::string_view name) const;
  void Unmount(std::string_view name);
  std::vector<std::string> MountedNames() const;
  void SetBundleFolder(std::string folder) { folder_ = std::move(folder); }
  const std::string& BundleFolder() const { return folder_; }

  const Sprite* FindSprite(std::string_view name, std::string_view bundle = {}) const;
  // Only in that bundle.
  const Sprite* FindSpriteIn(std::string_view name, std::string_view bundle) const;
  const Prefab* FindPrefab(std::string_view name) const;
  std::optional<std::string> ReadFile(std::string_view bundle, std::string_view entry) const;

  // Begins decoding, each on a thread of its own, the pictures of these sprites that are not loaded yet (a
  // screen about to show); their first draw then waits only for what is left. Unknown names are skipped.
  void LoadInBackground(const std::vector<std::string>& sprite_names);
  // Begins decoding pictures of an archive before it is mounted (while the window opens, say), each on a
  // thread of its own; the bundle `name` takes them when it is mounted from that same file. Entries not
  // stored uncompressed are skipped. Safe from any thread.
  static void DecodeAhead(const std::string& archive_path, const std::string& name,
                          const std::vector<std::string>& entries);
  // Waits for every picture still decoding on a thread of its own, so that no thread outlives the game, and
  // drops those decoded ahead that no bundle took. At shutdown.
  void FinishBackgroundLoads();

  // Decodes a PNG into a premultiplied texture; null and a logged error when it cannot.
  static TexturePtr DecodePng(const std::string& bytes, const std::string& name);
  static TexturePtr DecodePng(const SharedBytes& bytes, const std::string& name);

  // Unloads the pictures (atlas pages and large pictures) not drawn in the last `frames` frames; they load
  // again when shown. Called by the engine now and then, and by the canvas before a frame loads new
  // pictures, so a screen's pictures are not held together with those of the screen it replaced. Returns
  // how many it unloaded.
  int ReleaseUnused(int64_t current_frame, int64_t frames);

 private:
  Assets() = default;
  void LoadAtlas(Bundle& bundle);
  struct Store;
  std::shared_ptr<Store> store_;
  std::string folder_;
  Store& S() const;
};

}  // namespace chalk
