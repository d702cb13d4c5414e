/*
 * Fills an id-to-row lookup from the language tables and serves player texts out of it. Init
 * settles the language before loading, since the load ends by redrawing the texts on screen. Each
 * table read also overwrites _StreamingLanguageDataCatch, so both GetLanguageData overloads search
 * the rows of the last table read, not the whole lookup. ChangeLanguage redraws and broadcasts; an
 * enabled LanguageTextComponent listens for that event and asks for its text again.
 */
#include "core/localization/LanguageManager.h"

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "core/configs/ConfigFramework.h"
#include "core/events/EventCentre.h"
#include "engine/canvas/Text.h"
#include "engine/core/Node.h"

namespace chalk {

// None has no case of its own and keeps the Chinese start value, so picked is never null.
std::string Multi_Language_Text::Pick(MultiLanguageType type, bool given) const {
  const std::string* picked = &Chinese;
  switch (type) {
    case MultiLanguageType::English:
      picked = &English;
      break;
    case MultiLanguageType::German:
      picked = &German;
      break;
    case MultiLanguageType::Russian:
      picked = &Russian;
      break;
    case MultiLanguageType::French:
      picked = &French;
      break;
    case MultiLanguageType::Japanese:
      picked = &Japanese;
      break;
    case MultiLanguageType::Korean:
      picked = &Korean;
      break;
    default:
      break;
  }
  if (!picked->empty() || (given && type == MultiLanguageType::Chinese)) return *picked;
  return Chinese;
}

std::string Multi_Language_Text::Get(MultiLanguageType type) const { return Pick(type, true); }
std::string Multi_Language_Text::Get() const { return Pick(LanguageManager::Instance().Language, false); }

void LanguageManager::Init() {
  RefreshLanguageBySystem();
  ReloadAllLanguage();
}

// The order decides which table owns an id that two of them hold. The lookup is not cleared first,
// so a repeated call adds new ids and leaves the loaded rows as they are.
void LanguageManager::ReloadAllLanguage() {
  LoadLanguageInfo<LanguagesGA>("LanguagesGA");
  LoadLanguageInfo<LanguageData>("LanguageText");
  LoadLanguageInfo<AnswerLanguage>("AnswerLanguage");
  LoadLanguageInfo<GuideLanguageText>("GuideLanguageText");
  LoadLanguageInfo<OhterLanguageText>("OhterLanguageText");
  LoadLanguageInfo<DialoguePopLanguages>("DialoguePopLanguages");
  LoadLanguageInfo<OhterLanguageText_UI_Msg>("OhterLanguageText_UI_Msg");
  Text::RefreshAll();  // texts already on screen take the loaded rows
}

// A false return leaves the lookup and the cached rows as they were. A table without its array is
// logged too but returns true, with no rows added.
bool LanguageManager::LoadTable(const std::string& fileName, const char* key, const FieldedRef& record,
                                ILanguageData& table) {
  auto text = ReadGameDataText(fileName);
  if (!text) {
    spdlog::error("Gameconfig 损坏 :{}", fileName);
    return false;
  }
  std::string why;
  if (!ReadTableJson(*text, record, &why)) {
    spdlog::error("Gameconfig 损坏 :{} ({})", fileName, why);
    return false;
  }
  _StreamingLanguageDataCatch = *table.GetLanguages();
  // Rows were read, so their array is there; only an empty table may lack it, which is looked at again.
  if (table.GetLanguages()->empty()) {
    // The last two arguments turn exceptions off, so unreadable text gives a discarded value,
    // which then fails is_object.
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (!parsed.is_object() || !parsed.contains(key) || !parsed[key].is_array()) {
      spdlog::error("missing language {}", fileName);
      return true;
    }
  }
  for (const auto& row : *table.GetLanguages()) _LanguageData.emplace(row.ID, row);  // the first row wins
  return true;
}

std::string LanguageManager::ReplaceHTMLMarks(const std::string& origin) {
  std::string out;
  out.reserve(origin.size());
  for (size_t i = 0; i < origin.size(); ++i) {
    // compare clips its count at the end of the text, so a mark cut short there is copied as plain
    // characters. The loop's own step skips the fourth character of a full mark.
    if (origin.compare(i, 4, "</n>") == 0) {
      out += '\n';
      i += 3;
    } else {
      out += origin[i];
    }
  }
  return out;
}

std::string LanguageManager::GetText(const std::string& id) const { return GetText(id, Language); }

std::string LanguageManager::GetText(const std::string& id, MultiLanguageType type) const {
  auto found = _LanguageData.find(id);
  if (found == _LanguageData.end()) return id;
  return ReplaceHTMLMarks(found->second.Get(type));
}

// Language is set before the two calls because listeners such as LanguageTextComponent read it
// back through GetText.
void LanguageManager::ChangeLanguage(MultiLanguageType type) {
  Language = type;
  Text::RefreshAll();
  EventCentre::Broadcast(GameEventType::OnLanguageChanged_NoArgs);
}

void LanguageManager::RefreshLanguageBySystem() {
  if (Language == MultiLanguageType::None) Language = MultiLanguageType::Chinese;
}

// Texts on screen are not redrawn here, and the rows do not enter _StreamingLanguageDataCatch, so
// GetLanguageData does not find them.
void LanguageManager::AppendLanguageInfo(const LanguageData& append) {
  for (const auto& row : append.languageText) _LanguageData.insert_or_assign(row.ID, row);
}

// Takes rows whose ID starts with a number of the range, languageTo left out: 12 to 14 tries the
// prefixes 12 and 13, and 12 takes the ID 1203. With no match, out keeps its old content.
bool LanguageManager::GetLanguageData(int languageFrom, int languageTo, LanguageData& out) const {
  std::vector<Multi_Language_Text> rows;
  for (int i = languageFrom; i < languageTo; ++i) {
    std::string prefix = std::to_string(i);
    for (const auto& row : _StreamingLanguageDataCatch)
      if (row.ID.compare(0, prefix.size(), prefix) == 0) rows.push_back(row);
  }
  if (rows.empty()) return false;
  out.languageText = std::move(rows);
  return true;
}

// Unlike the range form, this empties out first and returns true even with no match.
bool LanguageManager::GetLanguageData(const std::string& languagePrefix,
                                      std::vector<Multi_Language_Text>& out) const {
  out.clear();
  for (const auto& row : _StreamingLanguageDataCatch)
    if (row.ID.compare(0, languagePrefix.size(), languagePrefix) == 0) out.push_back(row);
  return true;
}

// Refresh runs at once because the language may have changed while the component was disabled and
// not listening.
void LanguageTextComponent::OnEnable() {
  Refresh();
  EventCentre::AddListener(GameEventType::OnLanguageChanged_NoArgs,
                           CallBack<>(this, &LanguageTextComponent::Refresh));
}

// The callback names the same object and method as in OnEnable; change the two together.
void LanguageTextComponent::OnDisable() {
  EventCentre::RemoveListener(GameEventType::OnLanguageChanged_NoArgs,
                              CallBack<>(this, &LanguageTextComponent::Refresh));
}

// An empty id logs a warning and leaves the shown text alone. _ShownLanguage is updated even when
// the node has no Text.
void LanguageTextComponent::Refresh() {
  if (_LanguageID.empty()) {
    spdlog::warn("丢失多语言ID {}", GetNode() ? GetNode()->Name() : std::string());
    return;
  }
  _ShownLanguage = LanguageManager::Instance().GetText(_LanguageID);
  if (Text* text = GetNode() ? GetNode()->GetComponent<Text>() : nullptr) text->SetText(_ShownLanguage);
}

REGISTER_COMPONENT(LanguageTextComponent);

}  // namespace chalk
