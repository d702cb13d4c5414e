/*
 * Manages which characters the player owns and how far they are levelled, by combining the config
 * rows with the own-character records in the play state. UnlockCharacter is the central step: it
 * changes the record, broadcasts the unlock and saves. This class listens to that same broadcast
 * and queues the ID, and CheckUnmakesurePop later turns the queue into pop-ups. CharacterSupply
 * catches up on unlocks whose conditions are already met, while CharacterLevelUp checks the clear
 * count and the price before it raises a level.
 */
#include "school/characters/CharacterCtrl.h"

#include <algorithm>
#include <climits>

#include <spdlog/spdlog.h>

#include "assets/BundleManager.h"
#include "core/configs/LocalConfigsCtrl.h"
#include "core/economy/PlayerDataCtrl.h"
#include "core/events/EventCentre.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/utils/NodeExtensions.h"
#include "core/utils/NumberText.h"
#include "engine/assets/Assets.h"
#include "minigames/riddle/RiddleCtrl.h"
#include "progression/sign/SignCtrl.h"
#include "school/common/Pops.h"
#include "school/common/School.h"
#include "ui/screens/ScreenManagers.h"

namespace chalk {

namespace {

// The sign-ins so far, once the sign-in feature counts them.
template <class T>
int TotalSign(T& sign) {
  // This has to stay a template: the branch not taken is dropped only when the condition depends
  // on T, so the code compiles whether or not the type has GetTotalSign.
  if constexpr (requires { sign.GetTotalSign(); })
    return sign.GetTotalSign();
  else
    return 0;
}

// Accepts a text only if strtof consumes all of it: "1.5" passes, "1.5%" does not. The value may
// be overwritten even when the result is false.
bool IsDecimal(const std::string& text, float& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtof(text.c_str(), &end);
  return end && *end == '\0' && end != text.c_str();
}

}  // namespace

void CharacterCtrl::Initialize() {
  EventCentre::AddListener<OnUnlockCharacterArgs>(
      GameEventType::OnUnlockCharacter, CallBack<OnUnlockCharacterArgs>(this, &CharacterCtrl::OnUnlock));
}

// Runs for each unlock broadcast, also when UnlockCharacter was told to show no message, so the
// pop-up queue does not depend on that flag.
void CharacterCtrl::OnUnlock(OnUnlockCharacterArgs& args) {
  _UncheckedNewCharacterID.push_back(args.characterID);
}

const CharacterConfigs* CharacterCtrl::Configs() {
  auto* configs = LocalConfigsCtrl::Existing();
  return configs ? configs->_CharacterConfigs.get() : nullptr;
}

OwnCharacterState& CharacterCtrl::_PlayerCharacterData() { return school::Play().OwnCharacterState; }

const CharacterConfig* CharacterCtrl::FindConfig(const std::string& characterID) const {
  const CharacterConfigs* configs = Configs();
  return configs ? configs->Find(characterID) : nullptr;
}

const Sprite* CharacterCtrl::LoadCharIconSprite(const std::string& characterID) {
  return Assets::Instance().FindSprite(CharIconName(characterID));
}

OwnCharacterData& CharacterCtrl::FindOwnCharacterData(const std::string& characterID) {
  return _PlayerCharacterData().GetCharacter(characterID);
}

int CharacterCtrl::UnlockFuntion_NeedClearLv() const { return school::Config().UnlockFunc_Character_Level; }

bool CharacterCtrl::IsFuncUnlocked() const {
  PlayRiddleStates& riddles = school::Play().PlayRiddleStates;
  int id = UnlockFuntion_NeedClearLvID();
  // A riddle record alone is not enough; it must have been cleared at least once.
  return riddles.Has(id) && riddles.Get(id).ClearCount > 0;
}

void CharacterCtrl::ShowCanNotEnterMsg() const {
  school::ToastCenter(
      school::LangFormat("Msg_CharacterFuncLocked_Format1", {std::to_string(UnlockFuntion_NeedClearLv())}));
}

void CharacterCtrl::PopCharacterList() {
  if (IsFuncUnlocked())
    PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_ExceptionalStudent, {});
  else
    ShowCanNotEnterMsg();
}

// Finds the character that clearing this level would unlock, without unlocking it. Null also means
// that the matching character is already owned.
const CharacterConfig* CharacterCtrl::CheckLevel(const std::string& levelID) {
  int id = 0;
  if (levelID.empty() || levelID == "0" || !ReadInt(levelID, id)) return nullptr;
  // Level IDs lie 1000 above the numbers in the config: 1012 becomes "12", which is compared with
  // UnlockValue as text. CharacterSupply converts the other way.
  const std::string number = std::to_string(id - 1000);
  const CharacterConfigs* configs = Configs();
  if (!configs) return nullptr;
  for (const std::string& charID : configs->CharacterOrder) {
    const CharacterConfig* row = configs->Find(charID);
    if (row->_UnlockType != static_cast<int>(CharacterUnlockType::Level) || row->UnlockValue != number)
      continue;
    return FindOwnCharacterData(row->ID).IsUnlock ? nullptr : row;
  }
  return nullptr;
}

bool CharacterCtrl::UnlockCharacter(const std::string& characterID, bool showMessage) {
  OwnCharacterData& record = FindOwnCharacterData(characterID);
  // Makes repeated calls harmless: an owned character keeps its level and causes no second
  // message, event or save.
  if (record.IsUnlock) return false;
  record.IsUnlock = true;
  record.Level = 0;
  if (showMessage) UnlockCharacterMessage(characterID);
  // Sent after the record has changed, so listeners already find the character unlocked at level
  // 0.
  EventCentre::Broadcast(GameEventType::OnUnlockCharacter, OnUnlockCharacterArgs(characterID));
  LocalDataCtrl::Instance().SavePlayState();
  return true;
}

void CharacterCtrl::UnlockCharacterMessage(const std::string& characterID) const {
  const CharacterConfig* row = FindConfig(characterID);
  // Without a config row the message shows the bare ID in place of the name.
  school::ToastCenter(school::LangFormat("获得新角色 {0}", {row ? school::Lang(row->NameID) : characterID}));
}

void CharacterCtrl::CharacterSupply() {
  const int signs = TotalSign(SignCtrl::Instance());
  const CharacterConfigs* configs = Configs();
  if (!configs) return;
  PlayRiddleStates& riddles = school::Play().PlayRiddleStates;
  for (const std::string& charID : configs->CharacterOrder) {
    const CharacterConfig* row = configs->Find(charID);
    if (row->_UnlockType == static_cast<int>(CharacterUnlockType::Level)) {
      int level = NodeExtensions::ToInt(row->UnlockValue, 0);
      // An unlock value of 12 looks at riddle 1012, the reverse of the conversion in CheckLevel.
      if (riddles.Get(level + 1000).ClearCount > 0) UnlockCharacter(row->ID, true);
    } else if (row->_UnlockType == static_cast<int>(CharacterUnlockType::Sign)) {
      // This inner pass covers all sign characters and repeats for each sign row of the outer
      // loop; the repeats change nothing, because UnlockCharacter returns early for owned
      // characters.
      for (const std::string& otherID : configs->CharacterOrder) {
        const CharacterConfig* other = configs->Find(otherID);
        // A value of 7 unlocks from the seventh sign-in on. An unreadable value becomes INT_MAX,
        // so it does not unlock by accident.
        if (other->_UnlockType == static_cast<int>(CharacterUnlockType::Sign) &&
            NodeExtensions::ToInt(other->UnlockValue, INT_MAX) <= signs)
          UnlockCharacter(other->ID, true);
      }
    }
  }
}

// The result tells whether the bonus can be used as it is. Missing documents, row or level data
// give 0 and true; only a bonus text that is not a number gives defaultValue and false.
bool CharacterCtrl::GetCharacterBonus(int characterID, float& bonus, float defaultValue) {
  bonus = 0;
  const std::string id = std::to_string(characterID);
  if (!school::DocumentsReady()) return true;
  OwnCharacterData& record = FindOwnCharacterData(id);
  const CharacterConfig* row = FindConfig(id);
  const CharacterLevelData* level = row ? row->FindLevel(record.Level) : nullptr;
  if (!level) return true;
  float value = 0;
  if (IsDecimal(level->Bonus, value)) {
    bonus = value;
    return true;
  }
  bonus = defaultValue;
  return false;
}

// Reads the limit from the row of the current level. False means that there is no clear-count
// condition: no row, an empty or "0" limit, or one that is not a number.
bool CharacterCtrl::GetUnlockNeedClearCount(const CharacterConfig& config, int& unlockNeedClearCount) {
  unlockNeedClearCount = 0;
  const CharacterLevelData* level = config.FindLevel(FindOwnCharacterData(config.ID).Level);
  if (!level || level->LeveUpLimitValue.empty() || level->LeveUpLimitValue == "0") return false;
  return ReadInt(level->LeveUpLimitValue, unlockNeedClearCount);
}

int CharacterCtrl::GetLevelUpRemainClearLv(const CharacterConfig& config) {
  int need = 0;
  if (!GetUnlockNeedClearCount(config, need)) return 0;
  // With 30 needed and 24 cleared this gives 6. It turns negative once the player is past the
  // limit, so callers should test for more than 0.
  return need - school::Play().PlayRiddleStates.TotalClearCount();
}

// Tests the price and the level cap without taking any stars; the clear-count condition is not
// part of it. A price of 50 with exactly 50 stars passes.
bool CharacterCtrl::CheckCharacterLevelUpConsume(const CharacterConfig& config) {
  OwnCharacterData& record = FindOwnCharacterData(config.ID);
  const CharacterLevelData* level = config.FindLevel(record.Level);
  int consume = 0;
  if (!level || record.Level >= config.MaxLevel || !ReadInt(level->Consume, consume)) return false;
  return PlayerDataCtrl::Instance().GetStar() - consume >= 0;
}

bool CharacterCtrl::CharacterLevelUp(const CharacterConfig& config) {
  if (GetLevelUpRemainClearLv(config) > 0) {
    school::ToastCenter(school::Lang("ExStudent.1009"));
    return false;
  }
  OwnCharacterData& record = FindOwnCharacterData(config.ID);
  const CharacterLevelData* level = config.FindLevel(record.Level);
  if (!level) return false;
  int consume = 0;
  if (record.Level >= config.MaxLevel || !ReadInt(level->Consume, consume)) return false;
  // Comes after all the other checks because it takes the stars: once it succeeds, nothing below
  // can refuse the level-up.
  if (!PlayerDataCtrl::Instance().ReleaseStarPoint(consume)) {
    school::ToastCenter(school::Lang("Msg_CharacterLevelUp_Star_NotEnough"));
    school::OpenShop(2);
    PopWindowManager::Instance().CloseWindow(PopWindowName::Pop_ExceptionalStudent);
    return false;
  }
  // Raised before the events go out, so listeners read the new level from the record.
  record.Level += 1;
  OnCharacterLevelUpArgs args(&config, &record);
  EventCentre::Broadcast(GameEventType::OnCharacterLevelUp, args);
  // True only for the step from 0 to 1; the general level-up event has already been sent by then.
  if (record.Level == 1) {
    OnCharacterLevelUpFirstArgs first(&config);
    EventCentre::Broadcast(GameEventType::OnCharacterLevelUpFirst, first);
  }
  LocalDataCtrl::Instance().SavePlayState();
  return true;
}

bool CharacterCtrl::IsLevelMax(const std::string& charID) {
  OwnCharacterData& record = FindOwnCharacterData(charID);
  if (!record.IsUnlock) return false;
  const CharacterConfig* row = FindConfig(charID);
  // An owned character without a config row counts as finished, while a locked one was answered
  // with false above.
  return !row || record.Level >= row->MaxLevel;
}

bool CharacterCtrl::HasSbLevelCanUp() {
  const CharacterConfigs* configs = Configs();
  if (!configs) return false;
  // The levels the riddles count: in store-review mode the obsolete rows are not among them.
  const int total = RiddleCtrl::Instance().GetTotalLevelCount();
  for (const std::string& charID : configs->CharacterOrder) {
    const CharacterConfig* row = configs->Find(charID);
    const int level = FindOwnCharacterData(charID).Level;
    if (level >= row->MaxLevel) continue;
    // The limit comes from the row after the current one: at level 2 the list entry 3 is read, so
    // at least four entries are needed.
    const size_t position = static_cast<size_t>(level) + 1;
    // A list too short for the next row has nothing to reach.
    if (position >= row->LevelData.size()) continue;
    std::string limit = row->LevelData[position].LeveUpLimitValue;
    int need = INT_MAX;
    // A limit with a single dot is cut to its whole part, "30.0" to "30"; a text with two dots is
    // left as it is.
    if (auto point = limit.find('.');
        point != std::string::npos && limit.find('.', point + 1) == std::string::npos)
      limit = limit.substr(0, point);
    // An unreadable limit counts as out of reach rather than as no limit.
    if (!ReadInt(limit, need)) need = INT_MAX;
    if (total >= need) return true;
  }
  return false;
}

bool CharacterCtrl::NeedGuideNow() const {
  return IsFuncUnlocked() && _PlayerCharacterData().UnlockCount() > 0;
}

void CharacterCtrl::CheckUnmakesurePop() {
  while (!_UncheckedNewCharacterID.empty()) {
    // The ID is copied and taken off the queue before the window opens, so it is not shown twice
    // if opening leads back here. The lambda holds its own copy for the same reason: the local
    // ends with this pass.
    std::string id = _UncheckedNewCharacterID.front();
    _UncheckedNewCharacterID.pop_front();
    PopWindowManager::Instance().OpenWindow(
        PopWindowName::Pop_NewExStudentUnlock,
        ExcuteOnPopCreate::Lambda([id](PopWindowBase* pop) { school::StylePopNewExStudent(pop, id); }));
  }
}

}  // namespace chalk
