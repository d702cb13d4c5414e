#pragma once
// The game-statistics recorder. It keeps four play records on the play state that other features rely on
// (the riddle step progress, paid text hints, educate wins and classroom entries), reports the player's level
// and turns game events into analytics events whose names and parameters are ids of the "LanguagesGA" texts.
// The game events are built and handed to no service; the beacon ones go to the beacon service.
//
// It subscribes during start-up, before the riddle controller and the riddle pop-ups, so on the riddle
// events its handlers run first: the step progress is saved before anyone else hears of the step.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/GameEventArgs.h"
#include "engine/core/Enum.h"

namespace chalk {

class GA_Helper {
 public:
  // One analytics parameter: name and value are text ids (or literals), each with optional format arguments.
  struct GA_Struct {
    std::string _Key;
    std::optional<std::vector<std::string>> _KeyFormat;
    std::optional<std::string> _Value;
    std::optional<std::vector<std::string>> _ValueFormat;

    GA_Struct(std::string key, std::optional<std::vector<std::string>> keyFormat, std::string value,
              std::optional<std::vector<std::string>> valueFormat)
        : _Key(std::move(key)),
          _KeyFormat(std::move(keyFormat)),
          _Value(std::move(value)),
          _ValueFormat(std::move(valueFormat)) {}
    GA_Struct(std::string key, std::optional<std::string> value)
        : _Key(std::move(key)), _Value(std::move(value)) {}

    std::string GetKey(MultiLanguageType type) const;
    std::string GetValue(MultiLanguageType type) const;
    std::string GetKeyCh() const;
    std::string GetValueCh() const;
    std::string GetKeyEn() const;
    std::string GetValueEn() const;
  };
  using Params = std::map<std::string, std::string>;

  static void Send_GAEvent(const std::string& eventKeyLanID, const std::vector<GA_Struct>* list);
  static void Send_GAEvent(const std::string& eventKeyLanID, const std::vector<GA_Struct>& list) {
    Send_GAEvent(eventKeyLanID, &list);
  }
  static void Send_TalkingDataEvent(const std::string& eventKeyLanID, const std::vector<GA_Struct>* list);
  static std::optional<Params> GetTalkGaDic(const std::vector<GA_Struct>* list);
  // Each format argument in that language, every blank turned into "_".
  static std::vector<std::string> GetLanFormat(const std::vector<std::string>& format,
                                               MultiLanguageType type);
  static void SendBeacon(const std::string& eventLanID, const std::string& keyLanID,
                         const std::string& valueLanID);
  static void SendIOSGA(const std::string& eNameID, const GA_Struct& kvPair);
  static std::string ChargeRequest(const PlayRewardArgs& args);
  static void ChargeSuccess(const std::string& orderID, const PlayRewardArgs& args);
  static void Log(const std::string& eID, const std::string& eKey, const std::string& eValue,
                  const std::string& topic);

  // Sees every built event (name in Chinese, parameters); the dispatcher itself delivers it nowhere.
  static inline std::function<void(const std::string&, const Params&)> onBuilt;
  // Sees every beacon (event, parameters in English).
  static inline std::function<void(const std::string&, const Params&)> onBeacon;
};

CHALK_ENUM(NewbieTaskState, 开始引导 = 0, 进入关卡1, 关闭游戏玩法, 解开谜题1, 解开谜题2, 解开谜题3, 解开谜题4,
           解开谜题5);

// The newbie-task trace of the first level.
class GATalkingData_Helper {
 public:
  using State = NewbieTaskState;
  static inline bool isInTracing = false;
  static void NewbieTask(State state);
  static void NewbieTaskClearStep(int step);
  static void StartLevel(const std::string& levelID);
  static void FinishLevel(const std::string& levelID);
  static void BreakTracing() { isInTracing = false; }
  static void SendMission(const std::string& missionID, bool done);
  // The texts resolved in Chinese by the trace, in order (what a service would be handed).
  static inline std::function<void(const std::string&)> onResolved;

 private:
  static void Resolve(const std::string& id, std::optional<std::string> arg = std::nullopt);
};

// The first-guide beacon trace: from the start of the first guide to the first close or clear of a level.
class GABeaconFirstGuide_Helper {
 public:
  static inline std::unique_ptr<GABeaconFirstGuide_Helper> m_TracingInstance;
  static bool isInTracing() { return m_TracingInstance != nullptr; }
  static void StartTrace();
  static void FinisTrace() { m_TracingInstance.reset(); }
  static void StartGuide();
  static void EnterLevel1();
  static void CloseGame();
  static void ClearQuestion(int orderIndex);
  static void SendBeacon(const std::string& eventKey);
};

class GameStatistics {
 public:
  void Init();
  void UpdateLevel(int32_t levelID);

  // Handlers of the subscribed events, and two that are subscribed to nothing.
  void OnEnterHangUpGame();
  void OnRiddleStepComplete();
  void OnRiddleStepFail();
  void OnCompleteRiddleGame();
  void OnEducateSuc();
  void OnGetAnswerBonus();
  void OnAppExit() {}
  void OnCloseRiddleGame();
  void OnCloseRiddleHelpBox();
  void OnEnterRiddleGame(OnEnterRiddleGameArgs& args);
  void OnEducateFail(OnEducateFailArgs& args);
  void OnAllRightSelect(OnAllRightSelectArgs& args);
  void OnItemLvUp(OnItemLvUpArgs& args);
  void AD_ItemLevelUpContinue(AD_ItemLevelUpContinueArgs& args);
  void PayHint(PayHintArgs& args);
  void OnGetADHint(OnGetADHintArgs& args);
  void OnSignSuc(OnSignSucArgs& args);
  void OnGetHpInShop(OnGetHpInShopArgs&) {}
  void OnNoticeGetHPInShop(OnNoticeGetHPInShopArgs&) {}
  void AD_MonthTest(AD_MonthTestArgs& args);
  void AD_FinalTest(AD_FinalTestArgs& args);
  void AD_OffLine(AD_OffLineArgs& args);
  void EducateBonusHP(EducateBonusArgs& args);
  void OnAD_UnlockLevel(AD_UnlockLevel& args);
  void AnswerStartPlay(AnswerStartPlayArgs& args);
  void OnCharacterLevelUpFirst(OnCharacterLevelUpFirstArgs& args);
  void OnCharacterLevelUp(OnCharacterLevelUpArgs& args);
  void OnMissionComplete(OnMissionCompleteArgs& args);
  void AnswerContinue(AnswerContinueArgs&) {}
  void PopNotificationClose(PopNotificationCloseArgs& args);
  void AchieveGetBonus(AchieveGetBonusArgs& args);
  void OnClickNotification(OnClickNotificationArgs& args);
  void SaveError(SaveErrorArgs& args);
  void LoadError(LoadErrorArgs& args);
  void OnChooseRateUsButton(OnChooseRateUsButtonArgs& args);
  void OnTeacherLevelUp(OnTeacherLevelUpArgs& args);
  void OnEnterExcavateGame(OnEnterExcavateGameArgs& args);
  void TeacherProfessionalUp(TeacherProfessionalUpArgs& args);
  void OnGetRiddleGift(OnGetRiddleGiftArgs& args);
  void OnUseKeyForHint(OnUseKeyForHintArgs& args);
  void GuideCompleteAll(GuideCompleteAllArgs& args);
  void GuideStart(GuideStartArgs& args);
  void GuideCompleteStep(GuideCompleteStepArgs&) {}
  void OnPlayRewardSuc(PlayRewardArgs& args);
  void RewardNotFill(PlayRewardArgs& args);

  void InitTalkingData() {}
  void InitGaIOS() {}

 private:
  void AddListener();
};

}  // namespace chalk
