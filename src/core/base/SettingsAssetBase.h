#pragma once
// A settings asset stored with the app, reached through a static instance that someone sets.

#include <functional>
#include <memory>
#include <string>

#include <spdlog/spdlog.h>

namespace chalk::AppInfo {

template <class T>
class SettingsAssetBase {
 public:
  virtual ~SettingsAssetBase() = default;

  // Logs when nothing has been set; the caller gets null then.
  static T* Instance() {
    if (!_Instance) spdlog::error("Lose Scr Instance , 请指定");
    return _Instance.get();
  }
  static T* GetInstance(const std::function<std::unique_ptr<T>()>& setInstance) {
    if (setInstance && !_Instance) _Instance = setInstance();
    return Instance();
  }

 private:
  static inline std::unique_ptr<T> _Instance;
};

class ApplicationInfo : public SettingsAssetBase<ApplicationInfo> {
 public:
  std::string versionCode;
};

}  // namespace chalk::AppInfo
