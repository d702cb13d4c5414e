#pragma once
// The bundle loader's static settings: which delivery mode runs, the remote folder, the log switch and the
// map from bundle names to their file names and md5 tags (read from "abmd5" in the remote modes). Also the
// paths the loader uses.

#include <map>
#include <string>

#include "engine/core/Enum.h"

namespace chalk {

CHALK_ENUM(AssetRequestEnum, Builtin = 0, Remote = 1, Webgl = 2, Webgl_douyin = 3, Webgl_weixin = 4);

struct ABConfig {
  std::string ABName;    // the logical bundle name
  std::string Md5;       // 32 hexadecimal characters, or empty
  std::string RealName;  // the bundle's file name
};

class AssetConfig {
 public:
  static inline AssetRequestEnum requestType = AssetRequestEnum::Builtin;
  static inline std::string cdnUrl_AppRemote;
  static inline bool ShowLog = false;
  static inline bool IsWebGLEditorLocalRes = false;
  static inline std::map<std::string, ABConfig> ABNameMap;
  // Stands for the text resource "abmd5" built into the app (the remote modes read it).
  static inline std::string abmd5Text;

  // Rebuilds the map (empty in Builtin mode).
  static void Parse();
  // The entry of a name; an unknown name gets {name, no md5, name}.
  static ABConfig& GetAbConfig(const std::string& name);
};

class AssetUtility {
 public:
  // "Android" on this build, like the phone it stands for.
  static std::string GetPlatformName();
  // The package's content folder; on the desktop the bundle folder stands for its platform folder.
  static std::string StreamingAssetsPath();
  static std::string PersistentDataPath();
  // The content folder's platform folder, and "/" + the entry's file name when a name is given.
  static std::string GetAbPath(const std::string& fileName);
  // Milliseconds since 1970-01-01 00:00 UTC.
  static double NowTime();

  // Overrides for tests and the host (empty: the defaults).
  static inline std::string streamingOverride;
  static inline std::string persistentOverride;
};

}  // namespace chalk
