/*
 * Listens to game events, updates counters in the play state and turns the events into statistics
 * texts. Many handlers build a key/value entry from text ids and pass it through Send to
 * GA_Helper, which resolves it in Chinese and hands the result to the onBuilt hook; beacons are
 * resolved in English. Two traces of the first guide run beside this, each with its own static
 * on/off state shared by the handlers. Init connects the handlers and then reports the level
 * already reached.
 */
#include "analytics/GameStatistics.h"

#include <algorithm>
#include <random>

#include "analytics/AnalyticsGA.h"
#include "core/configs/FeatureConfigs.h"
#include "core/events/EventCentre.h"
#include "core/localization/LanguageManager.h"
#include "core/saves/FeatureStates.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/saves/PlayState.h"
#include "core/utils/NodeExtensions.h"
#include "core/utils/TextFormat.h"
#include "minigames/answer/AnswerGameCtrl.h"
#include "minigames/riddle/RiddleCtrl.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"
#include "progression/achieve/AchieveConfigs.h"
#include "progression/achieve/AchieveCtrl.h"
#include "progression/guide/GuideManager.h"
#include "progression/mission/DailyMissionConfigs.h"
#include "progression/mission/DailyMissionCtrl.h"
#include "sdk/tools/Tools.h"

namespace chalk {

namespace {

std::string Text(const std::string& id, MultiLanguageType type) {
  return LanguageManager::Instance().GetText(id, type);
}

// Fills "{0}", "{1}", ... of a format with the arguments.
std::string Fill(std::string format, const std::vector<std::string>& args) {
  // Each token is replaced everywhere before the next argument is taken: "{0}={1}" with a and 5
  // gives "a=5". The search resumes behind the inserted text, otherwise an argument containing its
  // own token would loop for ever. A later argument's token inside an inserted text is still
  // filled.
  for (size_t i = 0; i < args.size(); ++i) {
    std::string token = "{" + std::to_string(i) + "}";
    for (size_t at = format.find(token); at != std::string::npos;
         at = format.find(token, at + args[i].size()))
      format.replace(at, token.size(), args[i]);
  }
  return format;
}

// Arguments are resolved in the same language as the format around them. Blanks become
// underscores, so "Top Class" is inserted as "Top_Class"; the format's own blanks stay.
std::vector<std::string> Args(const std::vector<std::string>& format, MultiLanguageType type) {
  std::vector<std::string> out;
  for (const std::string& entry : format) {
    std::string text = Text(entry, type);
    std::replace(text.begin(), text.end(), ' ', '_');
    out.push_back(std::move(text));
  }
  return out;
}

using S = GA_Helper::GA_Struct;

void Send(const std::string& event, const std::vector<S>& list) { GA_Helper::Send_GAEvent(event, list); }
void Send(const std::string& event, S one) { Send(event, std::vector<S>{std::move(one)}); }

RiddleLevelState* CurrentState() { return RiddleCtrl::Instance().GetCurRiddleLevelState(); }

}  // namespace

// ---- GA_Helper ----

std::vector<std::string> GA_Helper::GetLanFormat(const std::vector<std::string>& format,
                                                 MultiLanguageType type) {
  return Args(format, type);
}

// Resolves the key first and fills its placeholders afterwards, because the placeholders stand in
// the resolved text. A missing or empty argument list leaves them as they are.
std::string GA_Helper::GA_Struct::GetKey(MultiLanguageType type) const {
  std::string text = Text(_Key, type);
  if (_KeyFormat && !_KeyFormat->empty()) text = Fill(text, GetLanFormat(*_KeyFormat, type));
  return text;
}

std::string GA_Helper::GA_Struct::GetValue(MultiLanguageType type) const {
  if (!_Value) return {};
  std::string text = Text(*_Value, type);
  if (_ValueFormat && !_ValueFormat->empty()) text = Fill(text, GetLanFormat(*_ValueFormat, type));
  return text;
}

std::string GA_Helper::GA_Struct::GetKeyCh() const { return GetKey(MultiLanguageType::Chinese); }
std::string GA_Helper::GA_Struct::GetValueCh() const { return GetValue(MultiLanguageType::Chinese); }
std::string GA_Helper::GA_Struct::GetKeyEn() const { return GetKey(MultiLanguageType::English); }
std::string GA_Helper::GA_Struct::GetValueEn() const { return GetValue(MultiLanguageType::English); }

void GA_Helper::Send_GAEvent(const std::string& eventKeyLanID, const std::vector<GA_Struct>* list) {
  Send_TalkingDataEvent(eventKeyLanID, list);
}

// Resolves in Chinese and stops at the hook. A null list ends it before any lookup; an empty list
// still reaches the hook with an empty map.
void GA_Helper::Send_TalkingDataEvent(const std::string& eventKeyLanID, const std::vector<GA_Struct>* list) {
  if (!list) return;
  std::string name = Text(eventKeyLanID, MultiLanguageType::Chinese);
  auto params = GetTalkGaDic(list);
  // No analytics service takes the game events: the map is built and goes no further.
  if (onBuilt && params) onBuilt(name, *params);
}

std::optional<GA_Helper::Params> GA_Helper::GetTalkGaDic(const std::vector<GA_Struct>* list) {
  if (!list) return std::nullopt;
  Params params;
  // Two entries with the same Chinese key collapse into one, and the later value wins. The map
  // orders by key, so the order of the list is lost.
  for (const GA_Struct& entry : *list) params[entry.GetKeyCh()] = entry.GetValueCh();
  return params;
}

// Builds a map with one pair, in English. The service call has no effect, so the onBeacon hook is
// where the result can be observed.
void GA_Helper::SendBeacon(const std::string& eventLanID, const std::string& keyLanID,
                           const std::string& valueLanID) {
  std::string event = Text(eventLanID, MultiLanguageType::English);
  Params params{{Text(keyLanID, MultiLanguageType::English), Text(valueLanID, MultiLanguageType::English)}};
  BeaconAction::Event(event, params);
  if (onBeacon) onBeacon(event, params);
}

void GA_Helper::SendIOSGA(const std::string& eNameID, const GA_Struct& kvPair) {
  BDTrackAdapter::EventV3("cus_" + Text(eNameID, MultiLanguageType::English),
                          {{kvPair.GetKeyEn(), kvPair.GetValueEn()}});
}

// The order id joins device id, time stamp and a random number from 0 to 99999, for example
// d-100-42; the number is not padded. The generator is static, seeded once and not locked.
std::string GA_Helper::ChargeRequest(const PlayRewardArgs& args) {
  static std::mt19937 random{std::random_device{}()};
  std::string order = TalkingDataGA::GetDeviceId() + "-" +
                      std::to_string(static_cast<int32_t>(L_SDK::Tools::GetNowTimeStamp())) + "-" +
                      std::to_string(std::uniform_int_distribution<int>(0, 99999)(random));
  BDTrackAdapter::checkoutEvent("play_ad", "ad", args.GetValueFormatLanguage(MultiLanguageType::English), 1,
                                1);
  return order;
}

// The order id from ChargeRequest takes no part in the report; both calls take the ad's English
// text from their arguments.
void GA_Helper::ChargeSuccess(const std::string& /*orderID*/, const PlayRewardArgs& args) {
  BDTrackAdapter::purchaseEvent("play_ad", "ad", args.GetValueFormatLanguage(MultiLanguageType::English), 1,
                                "IOS", 1);
}

void GA_Helper::Log(const std::string& eID, const std::string& eKey, const std::string& eValue,
                    const std::string& topic) {
  std::string line =
      "统计事件名----->" +
      FormatWith("==={0}:<color=red>{1}</color>===", topic, Text(eID, MultiLanguageType::Chinese)) +
      FormatWith("---Key:<color=blue>{0}</color>----", eKey) +
      FormatWith("---Value:<color=cyan>{0}</color>----", eValue);
  (void)line;  // written nowhere
}

// ---- the newbie trace ----

void GATalkingData_Helper::Resolve(const std::string& id, std::optional<std::string> arg) {
  std::string text = Text(id, MultiLanguageType::Chinese);
  if (arg) text = Fill(text, {*arg});
  if (onResolved) onResolved(text);
}

// State 0 opens the trace and is accepted at any time; other states count only while it is open.
// Consecutive states overlap: state 1 resolves task texts 1 and 2, state 2 resolves task text 2
// and clear count 0, state 3 resolves clear counts 0 and 1.
void GATalkingData_Helper::NewbieTask(State state) {
  int at = static_cast<int>(state);
  if (at == 0) {
    isInTracing = true;
    Resolve("GA_TakingData_NewbieTask_1");
    return;
  }
  if (!isInTracing) return;
  const std::string clear = "GA_TakingData_NewbieTask_3_Format1";
  switch (at) {
    case 1:
      Resolve("GA_TakingData_NewbieTask_1");
      Resolve("GA_TakingData_NewbieTask_2");
      break;
    case 2:
      Resolve("GA_TakingData_NewbieTask_2");
      Resolve(clear, "0");
      break;
    case 7:
      // This state resolves a single text, since nothing follows clear count 4, and closes the
      // trace so that later states are ignored until state 0.
      Resolve(clear, "4");
      isInTracing = false;
      break;
    default:
      // State 5 gives clear counts 2 and 3, the one behind and the one ahead.
      Resolve(clear, std::to_string(at - 3));
      Resolve(clear, std::to_string(at - 2));
      break;
  }
}

// Steps 1 to 5 map to states 3 to 7, so step 5 closes the trace. Other steps are ignored, which
// keeps a longer level from producing states beyond 7.
void GATalkingData_Helper::NewbieTaskClearStep(int step) {
  if (step >= 1 && step <= 5) NewbieTask(static_cast<State>(step + 2));
}

// The sentinel marks a text that is not a number. The level number is the id less 1000, so "1005"
// is reported as "5". No range is tested here, unlike in FinishLevel.
void GATalkingData_Helper::StartLevel(const std::string& levelID) {
  const int bad = -2147483647;
  int id = NodeExtensions::ToInt(levelID, bad);
  if (id != bad) Resolve("GA_TakingData_MainTask_Level_MissionID_Format1", std::to_string(id - 1000));
}

void GATalkingData_Helper::FinishLevel(const std::string& levelID) {
  const int bad = -2147483647;
  int id = NodeExtensions::ToInt(levelID, bad);
  if (id == bad) return;
  // The three tests are independent: 1007 resolves both the level text and the classroom text with
  // 7, 1013 resolves the office text alone with 13, and ids outside 1001 to 1013 resolve nothing.
  if (id >= 1001 && id <= 1012)
    Resolve("GA_TakingData_MainTask_Level_MissionID_Format1", std::to_string(id - 1000));
  if (id == 1013) Resolve("GA_TakingData_MainTask_OfficeGuide_MissionID_Format1", std::to_string(id - 1000));
  if (id == 1007)
    Resolve("GA_TakingData_MainTask_ClassroomGuide_MissionID_Format1", std::to_string(id - 1000));
}

void GATalkingData_Helper::SendMission(const std::string& missionID, bool /*done*/) {
  (void)Text(missionID, MultiLanguageType::Chinese);
}

// ---- the first-guide beacons ----

void GABeaconFirstGuide_Helper::StartTrace() {
  if (!m_TracingInstance) m_TracingInstance = std::make_unique<GABeaconFirstGuide_Helper>();
}

void GABeaconFirstGuide_Helper::SendBeacon(const std::string& eventKey) {
  GA_Helper::SendBeacon(eventKey, "GA_FirstGuide_Key", "GA_FirstGuide_Value");
}

void GABeaconFirstGuide_Helper::StartGuide() {
  if (isInTracing()) SendBeacon("GA_FirstGuide_Event_StartGuide");
}

void GABeaconFirstGuide_Helper::EnterLevel1() {
  if (isInTracing()) SendBeacon("GA_FirstGuide_Event_EnterLevel1");
}

void GABeaconFirstGuide_Helper::CloseGame() {
  if (isInTracing()) SendBeacon("GA_FirstGuide_Event_CloseGame");
}

// The number goes into the name beforehand because SendBeacon fills no placeholders.
// OnRiddleStepComplete passes the progress after raising it, so a progress of 2 before the step
// gives 3 here.
void GABeaconFirstGuide_Helper::ClearQuestion(int orderIndex) {
  if (!isInTracing()) return;
  std::string event = Fill(Text("GA_FirstGuide_Event_ClearRiddle_Format1", MultiLanguageType::English),
                           {std::to_string(orderIndex)});
  GA_Helper::SendBeacon(event, "GA_FirstGuide_Key", "GA_FirstGuide_Value");
}

// ---- the recorder ----

void GameStatistics::Init() {
  // The listeners come first; the saved progress is then reported once per start, and SetLevel
  // drops it if it was reported before.
  AddListener();
  UpdateLevel(RiddleCtrl::Instance().GetLastUnlockLevelID());
}

// Level 1013 becomes 13; ids below 1000 give 0 and ids above 2000 give 1000. SetLevel filters
// repeated or lower levels, while the tracker is called regardless.
void GameStatistics::UpdateLevel(int32_t levelID) {
  int level = std::clamp(levelID - 1000, 0, 1000);
  AnalyticsGA::SetLevel(level);
  BDTrackAdapter::updateLevelEventWithLevel(level);
}

void GameStatistics::AddListener() {
  using T = GameEventType;
  // Wraps a handler without arguments. The callback keeps the pointer to this object, so the
  // object must outlive its registration.
  auto none = [this](T type, void (GameStatistics::*method)()) {
    EventCentre::AddListener(type, CallBack<>(this, method));
  };
  // The argument type is deduced from the handler's parameter, so changing that parameter also
  // changes the type the listener is registered for.
  auto with = [this]<class A>(T type, void (GameStatistics::*method)(A&)) {
    EventCentre::AddListener<A>(type, CallBack<A>(this, method));
  };
  none(T::OnEnterHangUpGame_NoArgs, &GameStatistics::OnEnterHangUpGame);
  none(T::OnRiddleStepComplete_NoArgs, &GameStatistics::OnRiddleStepComplete);
  none(T::OnRiddleStepFail_NoArgs, &GameStatistics::OnRiddleStepFail);
  none(T::OnCompleteRiddleGame_NoArgs, &GameStatistics::OnCompleteRiddleGame);
  none(T::OnEducateSuc_NoArgs, &GameStatistics::OnEducateSuc);
  none(T::OnGetAnswerBonus_NoArgs, &GameStatistics::OnGetAnswerBonus);
  none(T::OnAppExit_NoArgs, &GameStatistics::OnAppExit);
  none(T::OnCloseRiddleGame_NoArgs, &GameStatistics::OnCloseRiddleGame);
  none(T::OnCloseRiddleHelpBox_NoArgs, &GameStatistics::OnCloseRiddleHelpBox);
  with(T::OnEnterRiddleGame, &GameStatistics::OnEnterRiddleGame);
  with(T::OnEducateFail, &GameStatistics::OnEducateFail);
  with(T::OnAllRightSelect, &GameStatistics::OnAllRightSelect);
  with(T::OnItemLvUp, &GameStatistics::OnItemLvUp);
  with(T::AD_ItemLevelUpContinue, &GameStatistics::AD_ItemLevelUpContinue);
  with(T::PayHint, &GameStatistics::PayHint);
  with(T::OnGetADHint, &GameStatistics::OnGetADHint);
  with(T::OnSignSuc, &GameStatistics::OnSignSuc);
  with(T::OnGetHpInShop, &GameStatistics::OnGetHpInShop);
  with(T::OnNoticeGetHPInShop, &GameStatistics::OnNoticeGetHPInShop);
  with(T::AD_MonthTest, &GameStatistics::AD_MonthTest);
  with(T::AD_FinalTest, &GameStatistics::AD_FinalTest);
  with(T::AD_OffLine, &GameStatistics::AD_OffLine);
  with(T::EducateBonusHP, &GameStatistics::EducateBonusHP);
  with(T::AD_UnlockLevel, &GameStatistics::OnAD_UnlockLevel);
  with(T::AnswerStartPlay, &GameStatistics::AnswerStartPlay);
  with(T::OnCharacterLevelUpFirst, &GameStatistics::OnCharacterLevelUpFirst);
  with(T::OnCharacterLevelUp, &GameStatistics::OnCharacterLevelUp);
  with(T::OnMissionComplete, &GameStatistics::OnMissionComplete);
  with(T::AnswerContinue, &GameStatistics::AnswerContinue);
  with(T::PopNotificationClose, &GameStatistics::PopNotificationClose);
  with(T::AchieveGetBonus, &GameStatistics::AchieveGetBonus);
  with(T::OnClickNotification, &GameStatistics::OnClickNotification);
  with(T::SaveError, &GameStatistics::SaveError);
  with(T::LoadError, &GameStatistics::LoadError);
  with(T::OnChooseRateUsButton, &GameStatistics::OnChooseRateUsButton);
  with(T::OnTeacherLevelUp, &GameStatistics::OnTeacherLevelUp);
  with(T::OnEnterExcavateGame, &GameStatistics::OnEnterExcavateGame);
  with(T::TeacherProfessionalUp, &GameStatistics::TeacherProfessionalUp);
  with(T::OnGetRiddleGift, &GameStatistics::OnGetRiddleGift);
  with(T::OnUseKeyForHint, &GameStatistics::OnUseKeyForHint);
  with(T::GuideCompleteAll, &GameStatistics::GuideCompleteAll);
  with(T::GuideStart, &GameStatistics::GuideStart);
  with(T::GuideCompleteStep, &GameStatistics::GuideCompleteStep);
}

void GameStatistics::OnEnterHangUpGame() {
  auto& documents = LocalDataCtrl::Instance();
  if (!documents._PlayState) return;
  documents._PlayState->PlayHangupStates.EnterHangUpGameTimes += 1;
  documents.SavePlayState();
}

void GameStatistics::OnRiddleStepComplete() {
  RiddleLevelState* state = CurrentState();
  if (!state) return;
  state->PlayProgress += 1;
  LocalDataCtrl::Instance().SavePlayState();
  // The state is fetched again so that nothing relies on the pointer surviving the save. The
  // traces follow a level until its first clear: with ClearCount 0 and progress raised from 2 to
  // 3, question 3 is reported and the newbie trace gets state 5.
  if ((state = CurrentState()) && state->ClearCount == 0) {
    GABeaconFirstGuide_Helper::ClearQuestion(state->PlayProgress);
    GATalkingData_Helper::NewbieTaskClearStep(state->PlayProgress);
  }
}

void GameStatistics::OnRiddleStepFail() {
  RiddleCtrl& riddles = RiddleCtrl::Instance();
  RiddleLevelState* state = CurrentState();
  std::string level = riddles.GetCurPlayingLevelID();
  std::string progress = state ? std::to_string(state->PlayProgress) : "0";
  Send("GA.1002.EventID",
       S("GA.1002.EventKey", std::nullopt, "GA.1002.EventValue", std::vector{level, progress}));
}

void GameStatistics::OnCompleteRiddleGame() {
  RiddleCtrl& riddles = RiddleCtrl::Instance();
  if (!riddles._CurrentRiddleData) return;
  int32_t id = riddles._CurrentRiddleData->ID;
  // Replays of older levels are kept out: with 1006 as the last unlocked level, finishing 1005
  // passes on 1006, which UpdateLevel turns into 6, while finishing 1003 updates nothing.
  if (id + 1 >= riddles.GetLastUnlockLevelID()) UpdateLevel(id + 1);
  GABeaconFirstGuide_Helper::FinisTrace();
  GATalkingData_Helper::NewbieTask(GATalkingData_Helper::State::解开谜题5);
  RiddleLevelState* state = CurrentState();
  // Compares with 1 and not 0, so the clear must already be counted when this event arrives.
  if (state && state->ClearCount == 1) GATalkingData_Helper::FinishLevel(std::to_string(id));
}

void GameStatistics::OnEducateSuc() {
  if (RiddleLevelState* state = CurrentState()) state->EducateSucCount += 1;
}

void GameStatistics::OnGetAnswerBonus() {
  int complete = 0;
  if (const auto* stats = AnswerGameSystem::AnswerGameCtrl::Instance()._AnswerStatistics.get()) {
    // Complete questions are counted before the skip, so right answers count too. The ad event is
    // limited to questions not answered right. With three complete questions, one of them wrong
    // and helped by an ad, the order is question with answer, ad, then the total 3.
    for (const auto& [order, question] : *stats) {
      if (question.IsComplete) ++complete;
      if (question.AnswerChooseRight) continue;
      Send("GA.1012.EventID", S("GA.1012.EventKey.1001", std::nullopt, "GA.1012.EventValue.1001",
                                std::vector{question.QuestionID, question.ShownAnswerID}));
      if (question.WatchAdTimes > 0)
        Send("GA.1012.EventID", S("GA.1012.EventKey.1002", std::to_string(question.Order)));
    }
  }
  // Sent even when there are no statistics, with 0.
  Send("GA.1013.EventID", S("GA.1013.EventKey.1001", std::to_string(complete)));
}

void GameStatistics::OnCloseRiddleGame() {
  GABeaconFirstGuide_Helper::FinisTrace();
  // Clears the flag directly, because a NewbieTask call could resolve further texts.
  GATalkingData_Helper::isInTracing = false;
}

// Sends the closing beacon while the beacon trace is open; unlike OnCloseRiddleGame it does not
// end that trace.
void GameStatistics::OnCloseRiddleHelpBox() {
  GABeaconFirstGuide_Helper::CloseGame();
  GATalkingData_Helper::NewbieTask(GATalkingData_Helper::State::关闭游戏玩法);
}

void GameStatistics::OnEnterRiddleGame(OnEnterRiddleGameArgs& args) {
  // This beacon goes out for each entry, with the level id as the argument of its name; the calls
  // below it depend on an open trace or on a level not yet cleared.
  std::string event =
      Fill(Text("GA_EnterLevel_Event_Format1", MultiLanguageType::English), {args._EnterLevelID});
  GA_Helper::SendBeacon(event, "GA_EnterLevel_Key", "GA_EnterLevel_Value");
  GABeaconFirstGuide_Helper::EnterLevel1();
  RiddleLevelState* state = CurrentState();
  if (state && state->ClearCount == 0) GATalkingData_Helper::StartLevel(args._EnterLevelID);
  GATalkingData_Helper::NewbieTask(GATalkingData_Helper::State::进入关卡1);
}

// Shares event and key with OnAllRightSelect and EducateBonusHP; the value group tells them apart,
// 1002 here, 1001 and 1003 there.
void GameStatistics::OnEducateFail(OnEducateFailArgs& args) {
  Send("GA.1003.EventID",
       S("GA.1003.EventKey",
         std::string(args.selectGiveup ? "GA.1003.EventValue.1002.A" : "GA.1003.EventValue.1002.B")));
}

void GameStatistics::OnAllRightSelect(OnAllRightSelectArgs& args) {
  Send("GA.1003.EventID", S("GA.1003.EventKey", std::string(args.isNextLevel ? "GA.1003.EventValue.1001.A"
                                                                             : "GA.1003.EventValue.1001.B")));
}

void GameStatistics::OnItemLvUp(OnItemLvUpArgs& args) {
  Send("GA.1004.EventID",
       S("GA.1004.EventKey", std::vector{args.itemID}, "GA.1004.EventValue", std::vector{args.itemLv}));
}

// A stands for the choice with the ad bonus and B for the one without; the sign-in, month test,
// final test and offline handlers follow the same pattern under their own event ids.
void GameStatistics::AD_ItemLevelUpContinue(AD_ItemLevelUpContinueArgs& args) {
  Send("GA.1005.EventID",
       S("GA.1005.EventKey", std::string(args.isAdBonus ? "GA.1005.EventValue.A" : "GA.1005.EventValue.B")));
}

void GameStatistics::PayHint(PayHintArgs& args) {
  if (RiddleLevelState* state = CurrentState()) {
    state->CurStep().HasPayHint = true;
    LocalDataCtrl::Instance().SavePlayState();
  }
  Send("GA.1002.EventID",
       S("GA.1002.EventKey.1002", std::nullopt, "GA.1002.EventValue", std::vector{args.leveID, args.step}));
}

void GameStatistics::OnGetADHint(OnGetADHintArgs& args) {
  Send("GA.1006.EventID", S("GA.1006.EventKey", std::nullopt, "GA.1006.EventValue",
                            std::vector{std::to_string(args.LevelID), std::to_string(args.Progress)}));
}

void GameStatistics::OnSignSuc(OnSignSucArgs& args) {
  Send("GA.1007.EventID", S("GA.1007.EventKey", std::string(args.isAdBonus ? "GA.1007.EventValue.1001.A"
                                                                           : "GA.1007.EventValue.1001.B")));
}

void GameStatistics::AD_MonthTest(AD_MonthTestArgs& args) {
  Send("GA.1008.EventID", S("GA.1008.EventKey", std::string(args.isAdBonus ? "GA.1008.EventValue.1001.A"
                                                                           : "GA.1008.EventValue.1001.B")));
}

void GameStatistics::AD_FinalTest(AD_FinalTestArgs& args) {
  Send("GA.1009.EventID", S("GA.1009.EventKey", std::string(args.isAdBonus ? "GA.1009.EventValue.1001.A"
                                                                           : "GA.1009.EventValue.1001.B")));
}

void GameStatistics::AD_OffLine(AD_OffLineArgs& args) {
  Send("GA.1010.EventID", S("GA.1010.EventKey", std::string(args.isAdBonus ? "GA.1010.EventValue.1001.A"
                                                                           : "GA.1010.EventValue.1001.B")));
}

void GameStatistics::EducateBonusHP(EducateBonusArgs& args) {
  Send("GA.1003.EventID", S("GA.1003.EventKey", std::string(args.isAdBonus ? "GA.1003.EventValue.1003.A"
                                                                           : "GA.1003.EventValue.1003.B")));
}

void GameStatistics::OnAD_UnlockLevel(AD_UnlockLevel& args) {
  Send("GA.1011.EventID", S("GA.1011.EventKey", args.LevelID));
}

void GameStatistics::AnswerStartPlay(AnswerStartPlayArgs& args) {
  Send("GA.1014.EventID", S("GA.1014.EventKey.1001", std::to_string(args.TodayPlayTimes)));
}

void GameStatistics::OnCharacterLevelUpFirst(OnCharacterLevelUpFirstArgs& args) {
  const CharacterConfig* character = args.character;
  std::vector<std::string> names;
  // The name id becomes {0} and the id {1}. With no character the list stays empty, so GetValue
  // does not fill the text and its placeholders remain.
  if (character) names = {character->NameID, character->ID};
  Send("GA.1015.EventID", S("GA.1015.EventKey.1001", std::nullopt, "GA.1015.EventValue.1001", names));
}

void GameStatistics::OnCharacterLevelUp(OnCharacterLevelUpArgs& args) {
  const CharacterConfig* config = args.characterConfig;
  std::vector<std::string> names;
  if (config) names = {config->NameID, config->ID};
  const std::string level = args.characterData ? std::to_string(args.characterData->Level) : std::string();
  // The pattern is written here instead of behind a text id: name and id fill the key, and the
  // level is the value. Missing character data gives an empty level.
  Send("GA.1016.EventID", S("{0}={1}", names, level, std::nullopt));
}

void GameStatistics::OnMissionComplete(OnMissionCompleteArgs& args) {
  const DailyMissionConfig* config = args._Info ? args._Info->_Config() : nullptr;
  Send("GA.1017.EventID",
       S("GA.1017.EventKey.1001", config ? std::optional<std::string>(config->AliasID) : std::nullopt));
}

void GameStatistics::PopNotificationClose(PopNotificationCloseArgs& args) {
  const std::string key = "GA.1018.EventKey.1001";
  // One event is sent in any case, A or B, and each flag below adds another: popInitiativeOpen
  // with clickedNotifi gives A and then 1002.
  Send("GA.1018.EventID", S(key, std::string(args.popInitiativeOpen ? "GA.1018.EventValue.1001.A"
                                                                    : "GA.1018.EventValue.1001.B")));
  if (args.clickedNotifi) Send("GA.1018.EventID", S(key, std::string("GA.1018.EventValue.1002")));
  if (args.popInitiativeClose) Send("GA.1018.EventID", S(key, std::string("GA.1018.EventValue.1003")));
  if (args.openNotiAndGetBonus) Send("GA.1018.EventID", S(key, std::string("GA.1018.EventValue.1004")));
}

void GameStatistics::AchieveGetBonus(AchieveGetBonusArgs& args) {
  std::vector<std::string> names;
  if (const BaseAchieve* achieve = args._CompletedAchieve) {
    const AchieveConfig* config = achieve->_AchieveConfig();
    // A missing config leaves an empty name in first place, so the achievement id stays {1}.
    names = {config ? config->NameID : std::string(), achieve->ID};
  }
  Send("GA.1019.EventID", S("GA.1019.EventKey.1001", std::nullopt, "GA.1019.EventValue.1001", names));
}

void GameStatistics::OnClickNotification(OnClickNotificationArgs& args) {
  static const char* kNames[] = {"NULL", "HpRecoverFull", "OffLineBonusFull"};
  int id = args.NotificationID;
  // The range is tested before indexing: 1 gives HpRecoverFull, while 5 or -1 is sent as its
  // number.
  std::string name = id >= 0 && id < 3 ? kNames[id] : std::to_string(id);
  Send("GA.1020.EventID", S("GA.1020.EventKey.1001", name));
}

// Save and load errors share event and key; 1002 marks saving and 1001 loading.
void GameStatistics::SaveError(SaveErrorArgs&) {
  Send("GA.1022.EventID", S("GA.1022.EventKey.1001", std::string("GA.1022.EventValue.1002")));
}

void GameStatistics::LoadError(LoadErrorArgs&) {
  Send("GA.1022.EventID", S("GA.1022.EventKey.1001", std::string("GA.1022.EventValue.1001")));
}

void GameStatistics::OnChooseRateUsButton(OnChooseRateUsButtonArgs& args) {
  static const char* kValues[] = {"GA_1023_EventValue_1001", "GA_1023_EventValue_1002",
                                  "GA_1023_EventValue_1003"};
  int type = static_cast<int>(args._Type);
  // Just 0 to 2 have a value text; anything else sends nothing.
  if (type < 0 || type > 2) return;
  Send("GA_1023_EventID", S("GA_1023_EventKey", std::string(kValues[type])));
}

// The level is sent as one above PrevLevel, so 3 is reported as 4.
void GameStatistics::OnTeacherLevelUp(OnTeacherLevelUpArgs& args) {
  Send("GA_1025_EventID", S("GA_1025_EventKey", std::nullopt, "GA_1025_EventValue_1001_Format2",
                            std::vector{args.TeacherID, std::to_string(args.PrevLevel + 1)}));
}

void GameStatistics::OnEnterExcavateGame(OnEnterExcavateGameArgs&) {
  Send("GA_1026_EventID", S("GA_1026_EventKey", std::string("GA_1026_EventValue_1001")));
}

void GameStatistics::TeacherProfessionalUp(TeacherProfessionalUpArgs& args) {
  // Accepted values 1 to 5 give texts 1002 to 1006, the last digit being one higher. Text 1001
  // belongs to GuideCompleteAll, which sends it when the teacher office guide ends.
  if (args.curPlv < 1 || args.curPlv > 5) return;
  Send("GA_1027_EventID", S("GA_1027_EventKey", "GA_1027_EventValue_100" + std::to_string(args.curPlv + 1)));
}

void GameStatistics::OnGetRiddleGift(OnGetRiddleGiftArgs& args) {
  Send("GA_1028_EventID", S(args.IsClaim ? "GA_1028_EventKey_1" : "GA_1028_EventKey_2", args.LevelID));
}

void GameStatistics::OnUseKeyForHint(OnUseKeyForHintArgs& args) {
  Send("GA_1029_EventID", S("GA_1028_EventKey", args.LevelID + "_" + args.Order));
}

void GameStatistics::GuideCompleteAll(GuideCompleteAllArgs& args) {
  std::string value;
  // The value numbers do not follow the order of the cases: the answer game has 1004 and the
  // teacher office 1003. Guides not listed return before anything is sent.
  switch (static_cast<GuideGroupID>(args._GuideID)) {
    case GuideGroupID::Riddle:
      value = "GA_1024_EventValue_1001";
      break;
    case GuideGroupID::HangUpGame:
      value = "GA_1024_EventValue_1002";
      break;
    case GuideGroupID::AnswerGame:
      value = "GA_1024_EventValue_1004";
      break;
    case GuideGroupID::TeacherOffice:
      value = "GA_1024_EventValue_1003";
      break;
    default:
      return;
  }
  Send("GA_1024_EventID", S("GA_1024_EventKey", value));
  // This guide sends a second event, with the value that comes before those of
  // TeacherProfessionalUp.
  if (static_cast<GuideGroupID>(args._GuideID) == GuideGroupID::TeacherOffice)
    Send("GA_1027_EventID", S("GA_1027_EventKey", std::string("GA_1027_EventValue_1001")));
}

void GameStatistics::GuideStart(GuideStartArgs& args) {
  if (static_cast<GuideGroupID>(args.guideID) != GuideGroupID::EnterRiddle) return;
  // The trace must be open before StartGuide, which sends nothing otherwise. The newbie trace
  // keeps its own flag and is told separately.
  GABeaconFirstGuide_Helper::StartTrace();
  GABeaconFirstGuide_Helper::StartGuide();
  GATalkingData_Helper::NewbieTask(GATalkingData_Helper::State::开始引导);
}

void GameStatistics::OnPlayRewardSuc(PlayRewardArgs& args) {
  Send("GA.1001.EventID",
       S("GA.1001.EventKey", std::nullopt, args._EventValueID_Format, args._EventValueID_FormatValue));
}

// Sends the same value as OnPlayRewardSuc under another event, so the two can be compared for the
// same arguments.
void GameStatistics::RewardNotFill(PlayRewardArgs& args) {
  Send("GA.1021.EventID",
       S("GA.1021.EventKey.1001", std::nullopt, args._EventValueID_Format, args._EventValueID_FormatValue));
}

}  // namespace chalk
