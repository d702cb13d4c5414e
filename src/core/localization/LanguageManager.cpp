#include "core/localization/LanguageManager.h"

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/canvas/Text.h"

namespace chalk {
namespace {
LanguageManager* g_instance = nullptr;
const char* kColumns[8] = {"ID", "Chinese", "English", "German", "Russian", "French", "Japanese", "Korean"};
}  // namespace

LanguageManager& LanguageManager::Instance() {
  if (!g_instance) g_instance = new LanguageManager();  // lives for the process
  return *g_instance;
}

void LanguageManager::LoadTable(const std::string& file_name, const std::string& key) {
  Bundle* bundle = Assets::Instance().Find("gamedatas");
  if (!bundle || !bundle->Has(file_name + ".json")) return;
  auto text = bundle->Read(file_name + ".json");
  if (!text) return;
  auto json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.is_object() || !json.contains(key) || !json[key].is_array()) {
    spdlog::error("missing language {}", file_name);
    return;
  }
  for (const auto& row : json[key]) {
    if (!row.is_object() || !row.contains("ID")) {
      spdlog::error("Finfd Error Language ");
      continue;
    }
    std::string id = row["ID"].is_string() ? row["ID"].get<std::string>() : row["ID"].dump();
    if (_LanguageData.count(id)) continue;
    Row made;
    for (int i = 1; i < 8; ++i)
      if (row.contains(kColumns[i]) && row[kColumns[i]].is_string())
        made.texts[i] = row[kColumns[i]].get<std::string>();
    _LanguageData.emplace(id, std::move(made));
  }
}

void LanguageManager::ReloadAllLanguage() {
  static const std::pair<const char*, const char*> kTables[] = {
      {"LanguagesGA", "languagesGA"},
      {"LanguageText", "languageText"},
      {"AnswerLanguage", "answerLanguage"},
      {"GuideLanguageText", "guideLanguageText"},
      {"OhterLanguageText", "ohterLanguageText"},
      {"DialoguePopLanguages", "dialoguePopLanguages"},
      {"OhterLanguageText_UI_Msg", "ohterLanguageText_UI_Msg"},
  };
  for (const auto& [file, key] : kTables) LoadTable(file, key);
}

std::string LanguageManager::GetText(const std::string& id) const { return GetText(id, Language); }

std::string LanguageManager::GetText(const std::string& id, MultiLanguageType type) const {
  auto found = _LanguageData.find(id);
  if (found == _LanguageData.end()) return id;
  int column = static_cast<int>(type);
  if (column < 2 || column > 7) column = 1;
  std::string text = found->second.texts[column];
  if (text.empty() && type != MultiLanguageType::Chinese) text = found->second.texts[1];
  // "</n>" stands for a line break in the tables.
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 4, "</n>") == 0) {
      out += '\n';
      i += 3;
    } else {
      out += text[i];
    }
  }
  return out;
}

void LanguageManager::ChangeLanguage(MultiLanguageType type) {
  Language = type;
  Text::RefreshAll();
}

}  // namespace chalk
