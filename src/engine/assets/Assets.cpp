#include "engine/assets/Assets.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <future>
#include <map>
#include <mutex>

#include <spdlog/spdlog.h>
#include <zip.h>
#include <zlib.h>
#include <nlohmann/json.hpp>

#include "engine/assets/PictureScale.h"
#include "engine/template/Prefab.h"

namespace chalk {

namespace {

// An archive file mapped read-only, shared by the views into it.
struct Mapping {
  const uint8_t* base = nullptr;
  size_t size = 0;
  dev_t device = 0;  // which file it is, whatever its name is now
  ino_t inode = 0;
  ~Mapping() {
    if (base) munmap(const_cast<uint8_t*>(base), size);
  }
};

std::shared_ptr<Mapping> MapFile(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info {};
  void* base = MAP_FAILED;
  if (fstat(fd, &info) == 0 && info.st_size > 0)
    base = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  close(fd);
  if (base == MAP_FAILED) return nullptr;
  // Bundles are read in place, fonts among them, a table or a glyph at a time: only the pages read should
  // count, not their neighbours that the system would map along when they happen to be cached.
  madvise(base, static_cast<size_t>(info.st_size), MADV_RANDOM);
  auto mapping = std::make_shared<Mapping>();
  mapping->base = static_cast<const uint8_t*>(base);
  mapping->size = static_cast<size_t>(info.st_size);
  mapping->device = info.st_dev;
  mapping->inode = info.st_ino;
  return mapping;
}

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Le32(const uint8_t* p) { return Le16(p) | static_cast<uint32_t>(Le16(p + 2)) << 16; }

struct StoredEntry {
  size_t offset, size;
  uint32_t crc32;
};

// Where a stored (uncompressed) entry's bytes lie in the archive. Nothing for a compressed entry, a 64-bit
// archive or anything out of bounds; those are read through the archive instead.
std::optional<StoredEntry> FindStored(const uint8_t* zip, size_t size, std::string_view name) {
  constexpr uint32_t kEnd = 0x06054b50, kCentral = 0x02014b50, kLocal = 0x04034b50;
  constexpr size_t kEndSize = 22, kCentralSize = 46, kLocalSize = 30;
  if (size < kEndSize) return std::nullopt;
  size_t end = size - kEndSize;
  size_t lowest = size > kEndSize + 0xFFFF ? size - kEndSize - 0xFFFF : 0;
  while (Le32(zip + end) != kEnd) {
    if (end == lowest) return std::nullopt;
    --end;
  }
  size_t count = Le16(zip + end + 10);
  size_t at = Le32(zip + end + 16);
  for (size_t i = 0; i < count; ++i) {
    if (at + kCentralSize > size || Le32(zip + at) != kCentral) return std::nullopt;
    const uint8_t* entry = zip + at;
    size_t name_size = Le16(entry + 28);
    size_t next = at + kCentralSize + name_size + Le16(entry + 30) + Le16(entry + 32);
    if (next > size) return std::nullopt;
    if (std::string_view(reinterpret_cast<const char*>(entry + kCentralSize), name_size) == name) {
      uint32_t packed = Le32(entry + 20), length = Le32(entry + 24), local = Le32(entry + 42);
      if (Le16(entry + 10) != 0 || packed != length || length == 0xFFFFFFFF) return std::nullopt;
      if (size_t{local} + kLocalSize > size || Le32(zip + local) != kLocal) return std::nullopt;
      size_t data = local + kLocalSize + Le16(zip + local + 26) + Le16(zip + local + 28);
      if (data + length > size) return std::nullopt;
      return StoredEntry{data, length, Le32(entry + 16)};
    }
    at = next;
  }
  return std::nullopt;
}

// Checks a picture viewed in place against the archive's checksum, then decodes it. Any thread.
TexturePtr DecodeChecked(const SharedBytes& bytes, const std::string& path) {
  if (bytes.crc32 && crc32_z(0, bytes.data, bytes.size) != *bytes.crc32) {
    size_t slash = path.find('/');
    spdlog::error("bundle {}: {} is damaged", path.substr(0, slash), path.substr(slash + 1));
    return nullptr;
  }
  return DecodePngShrunk(bytes, path, PictureShrink());
}

// Pictures decoded ahead of their bundle's mounting, by "bundle/entry".
struct AheadPicture {
  dev_t device;
  ino_t inode;
  std::shared_future<TexturePtr> texture;
};
std::mutex g_ahead_lock;
std::map<std::string, AheadPicture>& AheadPictures() {
  static auto* pictures = new std::map<std::string, AheadPicture>();
  return *pictures;
}

// The picture decoded ahead from the file now at `file`; nothing when there is none or the file changed.
std::shared_future<TexturePtr> TakeAhead(const std::string& path, const std::string& file) {
  std::lock_guard guard(g_ahead_lock);
  auto found = AheadPictures().find(path);
  if (found == AheadPictures().end()) return {};
  AheadPicture picture = std::move(found->second);
  AheadPictures().erase(found);
  struct stat info {};
  if (stat(file.c_str(), &info) != 0 || info.st_dev != picture.device || info.st_ino != picture.inode)
    return {};
  return picture.texture;
}

}  // namespace

struct Bundle::Archive {
  zip_t* zip = nullptr;
  std::mutex lock;  // an archive reads one entry at a time; pictures may be read from several threads
  std::shared_ptr<Mapping> mapping;  // made on the first view
  ~Archive() {
    if (zip) zip_discard(zip);
  }
};

Bundle::~Bundle() = default;

bool Bundle::Has(std::string_view entry) const {
  return archive_ && zip_name_locate(archive_->zip, std::string(entry).c_str(), 0) >= 0;
}

template <class Bytes>
std::optional<Bytes> Bundle::ReadAs(std::string_view entry) const {
  std::string name(entry);
  zip_stat_t stat;
  std::unique_lock<std::mutex> guard;
  if (archive_) guard = std::unique_lock(archive_->lock);
  if (!archive_ || zip_stat(archive_->zip, name.c_str(), 0, &stat) != 0) {
    spdlog::error("bundle {}: no entry {}", name_, name);
    return std::nullopt;
  }
  zip_file_t* file = zip_fopen(archive_->zip, name.c_str(), 0);
  if (!file) {
    spdlog::error("bundle {}: cannot open {}", name_, name);
    return std::nullopt;
  }
  Bytes bytes(stat.size, 0);
  zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
  zip_fclose(file);
  if (read != static_cast<zip_int64_t>(stat.size)) {
    spdlog::error("bundle {}: {} is damaged", name_, name);
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::string> Bundle::Read(std::string_view entry) const { return ReadAs<std::string>(entry); }

std::optional<std::vector<uint8_t>> Bundle::ReadBytes(std::string_view entry) const {
  return ReadAs<std::vector<uint8_t>>(entry);
}

std::optional<SharedBytes> Bundle::View(std::string_view entry) const {
  if (archive_) {
    std::shared_ptr<Mapping> mapping;
    {
      std::lock_guard guard(archive_->lock);
      if (!archive_->mapping) archive_->mapping = MapFile(path_);
      mapping = archive_->mapping;
    }
    // The file is mapped on the first view. An update renames a new file over a bundle and mounts it again,
    // so a mapping never sees a file change under it.
    if (mapping)
      if (auto stored = FindStored(mapping->base, mapping->size, entry))
        return SharedBytes{mapping,       mapping->base + stored->offset, stored->size, stored->crc32, path_,
                           stored->offset};
  }
  auto bytes = ReadBytes(entry);
  if (!bytes) return std::nullopt;
  return SharedBytes::Keep(std::move(*bytes));
}

std::vector<std::string> Bundle::Entries() const {
  std::vector<std::string> names;
  if (!archive_) return names;
  zip_int64_t count = zip_get_num_entries(archive_->zip, 0);
  for (zip_int64_t i = 0; i < count; ++i) names.emplace_back(zip_get_name(archive_->zip, i, 0));
  return names;
}

struct Assets::Store {
  std::map<std::string, std::unique_ptr<Bundle>, std::less<>> bundles;
  std::vector<std::string> order;
  // Sprites by bundle, then by name.
  std::map<std::string, std::map<std::string, Sprite, std::less<>>, std::less<>> sprites;
  mutable std::map<std::string, std::unique_ptr<Prefab>, std::less<>> prefabs;
  // Every picture of the mounted bundles (atlas pages and large pictures), for unloading those unseen.
  std::vector<std::shared_ptr<TextureSource>> pictures;
};

namespace {
Assets* g_assets = nullptr;
}

Assets& Assets::Instance() {
  if (!g_assets) {
    g_assets = new Assets();  // lives for the process
    g_assets->store_ = std::make_shared<Store>();
  }
  return *g_assets;
}

Assets::Store& Assets::S() const { return *store_; }

Bundle* Assets::Mount(const std::string& path, const std::string& name) {
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!zip) {
    zip_error_t message;
    zip_error_init_with_code(&message, error);
    spdlog::error("bundle {} cannot be opened ({}): {}", name, path, zip_error_strerror(&message));
    zip_error_fini(&message);
    return nullptr;
  }
  Unmount(name);
  std::unique_ptr<Bundle> bundle(new Bundle());
  bundle->name_ = name;
  bundle->path_ = path;
  bundle->archive_ = std::make_unique<Bundle::Archive>();
  bundle->archive_->zip = zip;
  Bundle* raw = bundle.get();
  S().bundles[name] = std::move(bundle);
  S().order.push_back(name);
  if (raw->Has("atlas.json")) LoadAtlas(*raw);
  return raw;
}

Bundle* Assets::Find(std::string_view name) const {
  auto found = S().bundles.find(name);
  return found == S().bundles.end() ? nullptr : found->second.get();
}

void Assets::Unmount(std::string_view name) {
  auto found = S().bundles.find(name);
  if (found == S().bundles.end()) return;
  S().sprites.erase(std::string(name));
  std::string prefix = std::string(name) + "/";
  std::erase_if(S().pictures, [&prefix](const auto& source) { return source->Name().rfind(prefix, 0) == 0; });
  S().bundles.erase(found);
  std::erase(S().order, std::string(name));
}

std::vector<std::string> Assets::MountedNames() const { return S().order; }

void Assets::LoadAtlas(Bundle& bundle) {
  auto text = bundle.Read("atlas.json");
  if (!text) return;
  nlohmann::json atlas = nlohmann::json::parse(*text, nullptr, false);
  if (atlas.is_discarded() || !atlas.is_object()) {
    spdlog::error("bundle {}: atlas.json is damaged", bundle.Name());
    return;
  }
  auto& sprites = S().sprites[bundle.Name()];
  std::map<std::string, std::shared_ptr<TextureSource>> pages;
  std::string bundle_name = bundle.Name();
  // Pages and large pictures alike drop their pixels once uploaded (nothing changes them in place), and are
  // unloaded when nothing has shown them for a while (ReleaseUnused).
  auto source_for = [&](const std::string& file) {
    auto& page = pages[file];
    if (!page) {
      page = std::make_shared<TextureSource>(
          bundle_name + "/" + file,
          [bundle_name, file]() -> TexturePtr {
            Bundle* owner = Assets::Instance().Find(bundle_name);
            if (!owner) return nullptr;
            auto bytes = owner->Read(file);
            if (!bytes) return nullptr;
            SharedBytes view{nullptr, reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()};
            return DecodePngShrunk(view, bundle_name + "/" + file, PictureShrink());
          },
          false);
      S().pictures.push_back(page);
      page->Adopt(TakeAhead(bundle_name + "/" + file, bundle.path_));
    }
    return page;
  };
  const auto& entries = atlas.contains("sprites") ? atlas["sprites"] : atlas;
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    const auto& entry = it.value();
    if (!entry.is_object()) continue;
    Sprite sprite;
    sprite.name = it.key();
    try {
      auto size = entry.at("size");
      sprite.size = {size.at(0).get<float>(), size.at(1).get<float>()};
      if (entry.contains("border") && entry["border"].is_array())
        sprite.border = {entry["border"][0].get<float>(), entry["border"][1].get<float>(),
                         entry["border"][2].get<float>(), entry["border"][3].get<float>()};
      if (entry.contains("pivot") && entry["pivot"].is_array())
        sprite.pivot = {entry["pivot"][0].get<float>(), entry["pivot"][1].get<float>()};
      if (entry.contains("margin") && entry["margin"].is_array())
        sprite.margin = {entry["margin"][0].get<float>(), entry["margin"][1].get<float>(),
                         entry["margin"][2].get<float>(), entry["margin"][3].get<float>()};
      if (entry.contains("page")) {
        auto rect = entry.at("rect");
        auto page_size =
            entry.contains("page_size") ? entry["page_size"] : atlas.value("page_size", nlohmann::json());
        sprite.source = source_for(entry["page"].get<std::string>());
        float x = rect.at(0).get<float>(), y = rect.at(1).get<float>();
        float w = rect.at(2).get<float>(), h = rect.at(3).get<float>();
        // uv needs the page size: stored in pixels, normalised when the page is known.
        float pw = 0, ph = 0;
        if (page_size.is_array()) {
          pw = page_size[0].get<float>();
          ph = page_size[1].get<float>();
        } else if (atlas.contains("pages") && atlas["pages"].contains(entry["page"].get<std::string>())) {
          auto p = atlas["pages"][entry["page"].get<std::string>()];
          pw = p.at(0).get<float>();
          ph = p.at(1).get<float>();
        }
        if (pw <= 0 || ph <= 0) throw std::runtime_error("page size unknown");
        sprite.uv = {x / pw, y / ph, (x + w) / pw, (y + h) / ph};
      } else {
        sprite.source = source_for(entry.at("file").get<std::string>());
      }
    } catch (const std::exception& error) {
      spdlog::error("bundle {}: sprite {} is damaged ({})", bundle.Name(), it.key(), error.what());
      continue;
    }
    sprites[sprite.name] = std::move(sprite);
  }
}

const Sprite* Assets::FindSprite(std::string_view name, std::string_view bundle) const {
  if (!bundle.empty()) {
    auto in = S().sprites.find(bundle);
    if (in != S().sprites.end()) {
      auto found = in->second.find(name);
      if (found != in->second.end()) return &found->second;
    }
  }
  for (const auto& bundle_name : S().order) {
    auto in = S().sprites.find(bundle_name);
    if (in == S().sprites.end()) continue;
    auto found = in->second.find(name);
    if (found != in->second.end()) return &found->second;
  }
  return nullptr;
}

const Sprite* Assets::FindSpriteIn(std::string_view name, std::string_view bundle) const {
  auto in = S().sprites.find(bundle);
  if (in == S().sprites.end()) return nullptr;
  auto found = in->second.find(name);
  return found == in->second.end() ? nullptr : &found->second;
}

const Prefab* Assets::FindPrefab(std::string_view name) const {
  auto cached = S().prefabs.find(name);
  if (cached != S().prefabs.end()) return cached->second.get();
  // Templates live in "prefabs"; any other bundle may carry some too.
  std::string entry = std::string(name) + ".json";
  std::vector<std::string> order{"prefabs"};
  for (const auto& bundle_name : S().order)
    if (bundle_name != "prefabs") order.push_back(bundle_name);
  for (const auto& bundle_name : order) {
    auto found = S().bundles.find(bundle_name);
    if (found == S().bundles.end()) continue;
    Bundle* bundle = found->second.get();
    if (!bundle->Has(entry)) continue;
    auto text = bundle->Read(entry);
    if (!text) return nullptr;
    auto prefab = Prefab::Parse(*text, std::string(name));
    if (!prefab) return nullptr;
    return S().prefabs.emplace(std::string(name), std::move(prefab)).first->second.get();
  }
  return nullptr;
}

std::optional<std::string> Assets::ReadFile(std::string_view bundle, std::string_view entry) const {
  Bundle* found = Find(bundle);
  if (!found) {
    spdlog::error("bundle {} is not loaded", bundle);
    return std::nullopt;
  }
  return found->Read(entry);
}

void Assets::LoadInBackground(const std::vector<std::string>& sprite_names) {
  for (const std::string& name : sprite_names) {
    const Sprite* sprite = FindSprite(name);
    TextureSource* source = sprite ? sprite->source.get() : nullptr;
    if (!source || source->Loaded() || source->Failed() || source->Loading()) continue;
    // Sources are named "bundle/entry". The bundle list belongs to the main thread, so the entry is found
    // here; the view keeps its bytes for the thread that checks and decodes them.
    const std::string& path = source->Name();
    size_t slash = path.find('/');
    Bundle* bundle = slash == std::string::npos ? nullptr : Find(std::string_view(path).substr(0, slash));
    auto bytes = bundle ? bundle->View(path.substr(slash + 1)) : std::nullopt;
    if (!bytes) continue;
    source->LoadInBackground([bytes = std::move(*bytes), path] { return DecodeChecked(bytes, path); });
  }
}

void Assets::DecodeAhead(const std::string& archive_path, const std::string& name,
                         const std::vector<std::string>& entries) {
  std::shared_ptr<Mapping> mapping = MapFile(archive_path);
  if (!mapping) return;
  for (const std::string& entry : entries) {
    std::string path = name + "/" + entry;
    auto stored = FindStored(mapping->base, mapping->size, entry);
    std::lock_guard guard(g_ahead_lock);
    if (!stored || AheadPictures().count(path)) continue;
    SharedBytes bytes{mapping, mapping->base + stored->offset, stored->size, stored->crc32};
    auto texture = std::async(std::launch::async, [bytes, path] { return DecodeChecked(bytes, path); });
    AheadPictures()[path] = {mapping->device, mapping->inode, texture.share()};
  }
}

void Assets::FinishBackgroundLoads() {
  std::map<std::string, AheadPicture> untaken;
  {
    std::lock_guard guard(g_ahead_lock);
    untaken.swap(AheadPictures());
  }
  for (auto& [path, picture] : untaken) picture.texture.wait();
  for (const auto& source : S().pictures) source->FinishLoad();
}

int Assets::ReleaseUnused(int64_t current_frame, int64_t frames) {
  int released = 0;
  for (auto& source : S().pictures) {
    Texture* texture = source->Peek();
    // A picture loaded but never drawn (a page read only for a grey copy) goes too; those about to be
    // shown are still loading (and not Loaded) or load in the frame that draws them.
    if (!texture || !source->Loaded()) continue;
    if (current_frame - texture->last_drawn_frame > frames) {
      source->Release();
      ++released;
    }
  }
#if defined(__GLIBC__)
  // What the pictures held (here and in the renderer) goes back to the system, not to the allocator's pools.
  if (released > 0) malloc_trim(0);
#endif
  return released;
}

}  // namespace chalk
