#pragma once
// The packed content the engine draws and plays: bundles (zip archives) mounted by name, their sprites,
// screen templates and raw files. Lookups by name search the named bundle first and then every mounted
// bundle. Pictures load when first drawn; large ones (not in an atlas) are released when nothing has drawn
// them for a while.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  // A stored (uncompressed) entry as read-only pages of the archive file, for readers that keep large files
  // and touch little of them (fonts): the system reads pages as they are touched and may drop them again, so
  // they hardly count as the process's memory. `keep` holds the mapping. False (and nothing logged) when the
  // entry is compressed or the archive cannot be mapped: read it then.
  struct Mapped {
    const uint8_t* data = nullptr;
    size_t size = 0;
    std::shared_ptr<const void> keep;
  };
  bool Map(std::string_view entry, Mapped& out) const;
  std::vector<std::string> Entries() const;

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

  // Decodes a PNG into a premultiplied texture; null and a logged error when it cannot.
  static TexturePtr DecodePng(const std::string& bytes, const std::string& name);

  // Releases large pictures not drawn in the last `frames` frames (called by the engine now and then).
  void ReleaseUnused(int64_t current_frame, int64_t frames);

 private:
  Assets() = default;
  void LoadAtlas(Bundle& bundle);
  struct Store;
  std::shared_ptr<Store> store_;
  std::string folder_;
  Store& S() const;
};

}  // namespace chalk
