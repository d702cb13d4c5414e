#include "engine/assets/Assets.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <mutex>

#include <spdlog/spdlog.h>
#include <zip.h>
#include <nlohmann/json.hpp>

#include "engine/template/Prefab.h"

namespace chalk {

struct Bundle::Archive {
  zip_t* zip = nullptr;
  std::mutex lock;  // an archive reads one entry at a time; pictures may be read from several threads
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

namespace {
// A whole archive file mapped read-only.
struct FileMap {
  void* base = MAP_FAILED;
  size_t size = 0;
  ~FileMap() {
    if (base != MAP_FAILED) munmap(base, size);
  }
};

uint32_t Le(const uint8_t* p, int bytes) {
  uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | p[i];
  return value;
}

// Where a stored entry's bytes lie in the archive, from its central directory; false when it is compressed,
// not there, or the archive needs the 64-bit records.
bool FindStored(const uint8_t* file, size_t size, std::string_view name, size_t& offset, size_t& length) {
  constexpr size_t kEnd = 22;
  if (size < kEnd) return false;
  size_t end = size - kEnd;
  size_t lowest = size > kEnd + 65535 ? size - kEnd - 65535 : 0;
  while (Le(file + end, 4) != 0x06054b50u) {
    if (end == lowest) return false;
    --end;
  }
  size_t entries = Le(file + end + 10, 2);
  size_t at = Le(file + end + 16, 4);
  for (size_t i = 0; i < entries; ++i) {
    if (at + 46 > size || Le(file + at, 4) != 0x02014b50u) return false;
    size_t name_length = Le(file + at + 28, 2), extra = Le(file + at + 30, 2),
           comment = Le(file + at + 32, 2);
    if (at + 46 + name_length > size) return false;
    std::string_view here(reinterpret_cast<const char*>(file + at + 46), name_length);
    if (here == name) {
      uint32_t method = Le(file + at + 10, 2), packed = Le(file + at + 20, 4), plain = Le(file + at + 24, 4);
      size_t local = Le(file + at + 42, 4);
      if (method != 0 || packed != plain || packed == 0xffffffffu || local + 30 > size ||
          Le(file + local, 4) != 0x04034b50u)
        return false;
      offset = local + 30 + Le(file + local + 26, 2) + Le(file + local + 28, 2);
      length = plain;
      return offset + length <= size;
    }
    at += 46 + name_length + extra + comment;
  }
  return false;
}
}  // namespace

bool Bundle::Map(std::string_view entry, Mapped& out) const {
  int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  auto map = std::make_shared<FileMap>();
  if (fstat(fd, &info) == 0 && info.st_size > 0) {
    map->size = static_cast<size_t>(info.st_size);
    map->base = mmap(nullptr, map->size, PROT_READ, MAP_PRIVATE, fd, 0);
  }
  close(fd);
  if (map->base == MAP_FAILED) return false;
  const auto* file = static_cast<const uint8_t*>(map->base);
  size_t offset = 0, length = 0;
  if (!FindStored(file, map->size, entry, offset, length)) return false;
  out.data = file + offset;
  out.size = length;
  out.keep = std::move(map);
  return true;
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
  std::vector<std::shared_ptr<TextureSource>> large_pictures;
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
  Bundle* bundle_ptr = &bundle;
  std::string bundle_name = bundle.Name();
  // Pages and large pictures alike drop their pixels once uploaded (nothing changes them in place); large
  // pictures are also released when nothing has shown them for a while, pages stay.
  auto source_for = [&](const std::string& file, bool large) {
    auto& page = pages[file];
    if (!page) {
      page = std::make_shared<TextureSource>(
          bundle_name + "/" + file,
          [bundle_name, file]() -> TexturePtr {
            Bundle* owner = Assets::Instance().Find(bundle_name);
            if (!owner) return nullptr;
            auto bytes = owner->Read(file);
            return bytes ? DecodePng(*bytes, bundle_name + "/" + file) : nullptr;
          },
          false);
      if (large) S().large_pictures.push_back(page);
    }
    return page;
  };
  (void)bundle_ptr;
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
        sprite.source = source_for(entry["page"].get<std::string>(), false);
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
        sprite.source = source_for(entry.at("file").get<std::string>(), true);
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

void Assets::ReleaseUnused(int64_t current_frame, int64_t frames) {
  for (auto& source : S().large_pictures) {
    if (!source->Loaded()) continue;
    Texture* texture = source->Get();
    if (texture && current_frame - texture->last_drawn_frame > frames) source->Release();
  }
}

}  // namespace chalk
