/*
 * Holds the settings as text pairs, found by a linear search for the key. The enum, bool and float
 * versions only convert, and end in the string `Get` and `Set`. A change stays in memory until the
 * settings document is saved.
 */
#pragma once
// The game's own settings document: a list of key/value texts (a key occurs once; new keys are appended).

#include <string>
#include <vector>

#include "core/saves/ILocalData.h"
#include "engine/core/Enum.h"
#include "engine/core/Fields.h"

namespace chalk {

// `EnumName` turns these into the stored keys, so renaming an enumerator loses its saved value,
// while its number is not stored.
CHALK_ENUM(GameSettingType, Other = 0, ToggleAudio = 1, ServerTime = 2, VersionCode = 3);

struct KeyPairValue_String {
  std::string key;
  std::string value;
  KeyPairValue_String() = default;
  KeyPairValue_String(std::string k, std::string v) : key(std::move(k)), value(std::move(v)) {}
  FIELDS(key, value)
};

class GameSettings : public ILocalData {
 public:
  static constexpr const char* kClassName = "GameSettings";
  std::vector<KeyPairValue_String> localSettings;
  FIELDS(localSettings)

  void OnReset() override {}

  KeyPairValue_String* GetSetting(const std::string& key);
  void Set(const std::string& key, const std::string& value);
  void Set(GameSettingType key, const std::string& value) { Set(EnumName(key), value); }
  std::string Get(const std::string& key) const;
  std::string Get(GameSettingType key) const { return Get(EnumName(key)); }
  std::string GetString(GameSettingType key) const { return Get(key); }
  void SetString(GameSettingType key, const std::string& value) { Set(key, value); }
  bool GetBool(const std::string& key, bool defulatValue) const;
  // `GetBool` compares with exactly "TRUE", so the two spellings must change together.
  void SetBool(const std::string& key, bool value) { Set(key, value ? "TRUE" : "FALSE"); }
  bool GetFloat(const std::string& key, float& value) const;
  void SetFloat(const std::string& key, float value);
};

}  // namespace chalk
