#pragma once
// The exceptional students: the table rows, the saved levels, the three unlock routes, the level-ups paid in
// star points and the skill value through which each one changes the rest of the game.

#include <deque>
#include <string>

#include "core/base/BaseCtrl.h"
#include "core/configs/FeatureConfigs.h"
#include "core/saves/FeatureStates.h"

namespace chalk {

class Sprite;
class OnUnlockCharacterArgs;

class CharacterCtrl : public BaseCtrl<CharacterCtrl> {
 public:
  void Initialize() override;
  void OnGameStart() override {}

  std::deque<std::string> _UncheckedNewCharacterID;

  static const CharacterConfigs* Configs();
  static OwnCharacterState& _PlayerCharacterData();

  const CharacterConfig* FindConfig(const std::string& characterID) const;
  static const Sprite* LoadCharIconSprite(const std::string& characterID);
  static std::string CharIconName(const std::string& characterID) {
    return "CharacterHeadIcon_" + characterID;
  }
  OwnCharacterData& FindOwnCharacterData(const std::string& characterID);

  int UnlockFuntion_NeedClearLv() const;
  int UnlockFuntion_NeedClearLvID() const { return UnlockFuntion_NeedClearLv() + 1000; }
  bool IsFuncUnlocked() const;
  void ShowCanNotEnterMsg() const;
  void PopCharacterList();

  const CharacterConfig* CheckLevel(const std::string& levelID);
  bool UnlockCharacter(const std::string& characterID, bool showMessage);
  void UnlockCharacterMessage(const std::string& characterID) const;
  void CharacterSupply();
  bool GetCharacterBonus(int characterID, float& bonus, float defaultValue);

  bool GetUnlockNeedClearCount(const CharacterConfig& config, int& unlockNeedClearCount);
  int GetLevelUpRemainClearLv(const CharacterConfig& config);
  bool CheckCharacterLevelUpConsume(const CharacterConfig& config);
  bool CharacterLevelUp(const CharacterConfig& config);
  bool IsLevelMax(const std::string& charID);
  bool HasSbLevelCanUp();
  bool NeedGuideNow() const;
  void CheckUnmakesurePop();

 private:
  void OnUnlock(OnUnlockCharacterArgs& args);
};

}  // namespace chalk
