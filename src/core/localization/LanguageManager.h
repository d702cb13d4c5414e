#pragma once
// Player texts by id in seven languages. The seven language tables of the bundle "gamedatas" load into one
// lookup (the first row of an id, in load order, wins); a lookup in the current language falls back to
// Chinese for an empty text, and an id that no table holds comes back unchanged. "</n>" is a line break.

#include <string>
#include <unordered_map>
#include <vector>

#include "core/base/Singleton.h"
#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Fields.h"

namespace chalk {

CHALK_ENUM(MultiLanguageType, None, Chinese, English, German, Russian, French, Japanese, Korean);

class Multi_Language_Text {
 public:
  std::string ID, Chinese, English, German, Russian, French, Japanese, Korean;
  FIELDS(ID, Chinese, English, German, Russian, French, Japanese, Korean)
  // The text in that language (the current one when none is given), or the Chinese one when it is empty.
  std::string Get(MultiLanguageType type) const;
  std::string Get() const;

 private:
  std::string Pick(MultiLanguageType type, bool given) const;
};

class ILanguageData {
 public:
  virtual ~ILanguageData() = default;
  virtual std::vector<Multi_Language_Text>* GetLanguages() = 0;
};

// NOLINTBEGIN(bugprone-macro-parentheses): the arguments name classes and members
#define CHALK_LANGUAGE_TABLE(Class, field)                                       \
  class Class : public ILanguageData {                                           \
   public:                                                                       \
    static constexpr const char* kKey = #field;                                  \
    std::vector<Multi_Language_Text> field;                                      \
    FIELDS(field)                                                                \
    std::vector<Multi_Language_Text>* GetLanguages() override { return &field; } \
  };
// NOLINTEND(bugprone-macro-parentheses)
CHALK_LANGUAGE_TABLE(LanguagesGA, languagesGA)
CHALK_LANGUAGE_TABLE(LanguageData, languageText)
CHALK_LANGUAGE_TABLE(AnswerLanguage, answerLanguage)
CHALK_LANGUAGE_TABLE(GuideLanguageText, guideLanguageText)
CHALK_LANGUAGE_TABLE(OhterLanguageText, ohterLanguageText)
CHALK_LANGUAGE_TABLE(DialoguePopLanguages, dialoguePopLanguages)
CHALK_LANGUAGE_TABLE(OhterLanguageText_UI_Msg, ohterLanguageText_UI_Msg)
#undef CHALK_LANGUAGE_TABLE

class LanguageManager : public Singleton<LanguageManager> {
 public:
  MultiLanguageType Language = MultiLanguageType::None;

  void Init();
  // Loads the seven tables in their fixed order.
  void ReloadAllLanguage();
  template <class T>
  void LoadLanguageInfo(const std::string& fileName);

  std::string GetText(const std::string& id) const;
  std::string GetText(int id) const { return GetText(std::to_string(id)); }
  std::string GetText(const std::string& id, MultiLanguageType type) const;
  static std::string ReplaceHTMLMarks(const std::string& origin);

  void ChangeLanguage(MultiLanguageType type);
  void RefreshLanguageBySystem();
  MultiLanguageType GetNowLanguage() const { return MultiLanguageType::Chinese; }
  // Later rows replace earlier ones here.
  void AppendLanguageInfo(const LanguageData& append);
  bool GetLanguageData(int languageFrom, int languageTo, LanguageData& out) const;
  bool GetLanguageData(const std::string& languagePrefix, std::vector<Multi_Language_Text>& out) const;

 private:
  // Reads one table; false when the loader found nothing (and logged it).
  bool LoadTable(const std::string& fileName, const char* key, const FieldedRef& record,
                 ILanguageData& table);
  std::unordered_map<std::string, Multi_Language_Text> _LanguageData;
  std::vector<Multi_Language_Text> _StreamingLanguageDataCatch;
};

// Binds a UI text on its node to a language id and refreshes it when the language changes.
class LanguageTextComponent : public Component {
 public:
  std::string _LanguageID;
  std::string _ShownLanguage;
  FIELDS(_LanguageID)

  void OnEnable() override;
  void OnDisable() override;
  void Refresh();
};

}  // namespace chalk

namespace chalk {
template <class T>
void LanguageManager::LoadLanguageInfo(const std::string& fileName) {
  T table;
  LoadTable(fileName, T::kKey, FieldedRef(table), table);
}
}  // namespace chalk
