#pragma once
// Looks player texts up by id in the current language; an id that no table holds comes back unchanged, and an
// empty text falls back to Chinese.

#include <string>
#include <unordered_map>

#include "engine/core/Enum.h"

namespace chalk {

CHALK_ENUM(MultiLanguageType, None, Chinese, English, German, Russian, French, Japanese, Korean);

class LanguageManager {
 public:
  static LanguageManager& Instance();

  MultiLanguageType Language = MultiLanguageType::None;

  // Loads the language tables from the bundle "gamedatas"; the first row of an id wins.
  void ReloadAllLanguage();
  std::string GetText(const std::string& id) const;
  std::string GetText(const std::string& id, MultiLanguageType type) const;
  void ChangeLanguage(MultiLanguageType type);

 private:
  struct Row {
    std::string texts[8];
  };
  void LoadTable(const std::string& file_name, const std::string& key);
  std::unordered_map<std::string, Row> _LanguageData;
};

}  // namespace chalk
