/*
 * Starts the game, then passes clock and life-cycle signals to the event bus. Awake leads to a
 * routine that waits for the asset bundles, checks the config tables and runs Init, which brings
 * the modules up in a fixed order; IsGameStart is set last. After that Update drives the routines
 * and the per-frame event, and a one-second timer drives the per-second event and the day change.
 * Pausing stamps the player document and quitting saves it. Callbacks given to other modules hold
 * a Ref and test it, because they may run after the manager is gone.
 */
#include "core/game/GameManager.h"

#include "engine/tween/TweenManager.h"

#include <filesystem>
#include <stdexcept>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "account/AuthData.h"
#include "assets/BundleManager.h"
#include "cloudbackup/CosMgr.h"
#include "core/configs/LocalConfigsCtrl.h"
#include "core/economy/PlayerDataCtrl.h"
#include "core/events/EventCentre.h"
#include "core/game/GameDataManager.h"
#include "core/localization/LanguageManager.h"
#include "core/pools/Pools.h"
#include "core/routines/CoroutineManager.h"
#include "core/saves/FeatureStates.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/saves/LocalDataManager.h"
#include "core/time/TimeHelp.h"
#include "core/timers/TimerManager.h"
#include "core/utils/NodeExtensions.h"
#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/core/Node.h"
#include "minigames/riddle/RiddleCtrl.h"
#include "monetization/ads/AdManager.h"
#include "monetization/ads/AdPlayManager.h"
#include "monetization/iap/IAPCtrl.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "progression/achieve/AchieveCtrl.h"
#include "progression/collectables/CollectableItemsCtrl.h"
#include "progression/guide/GuideManager.h"
#include "progression/handtip/HandTipCtrl.h"
#include "progression/items/UseableItemsCtrl.h"
#include "progression/mission/DailyMissionCtrl.h"
#include "progression/notification/LocalNotification.h"
#include "progression/notification/LocalNotificationCtrl.h"
#include "progression/redpoint/RedPointManager.h"
#include "progression/sign/SignCtrl.h"
#include "school/characters/CharacterCtrl.h"
#include "school/classroom/ClassroomAbilityCtrl.h"
#include "school/classroom/HangUpGame_Classroom_Ctrl.h"
#include "school/dialogue/StudentDialoguePopCtrl.h"
#include "school/office/TeacherOfficeCtrl.h"
#include "school/recall/RecallCtrl.h"
#include "school/schoolmaster/SchoolMasterCtrl.h"
#include "school/students/StudentCtrl.h"
#include "school/teachers/TeacherCharacterCtrl.h"
#include "school/teachers/TeacherProfessionalCtrl.h"
#include "sdk/LSDK.h"
#include "sdk/net/HttpClient.h"
#include "sdk/tools/ChannelTapTap.h"
#include "sdk/tools/Tools.h"
#include "ui/screens/ScreenManagers.h"

namespace chalk {

// Null while no manager exists, so callers must test the result.
Node* GameRootNode() {
  GameManager* manager = GameManager::Existing();
  return manager ? manager->GetNode() : nullptr;
}

namespace {

// A stamp of 1,000,000,000 or less counts as unset.
constexpr int64_t kUnsetStamp = 1000000000;

// A reply field as text: texts as they are, numbers as written. Nothing for a missing or null field.
std::optional<std::string> FieldText(const nlohmann::json& object, const char* key) {
  // Lets the reply give a value as 1 or "1": dump() turns the number 1 into the text 1, and a
  // string is returned without its quotes.
  auto found = object.find(key);
  if (found == object.end() || found->is_null()) return std::nullopt;
  return found->is_string() ? found->get<std::string>() : found->dump();
}

}  // namespace

void GameManager::Awake() {
  LSDK::GetServerTime();
  InitAuthic();
}

void GameManager::InitAuthic() {
  auto dataFolder = platform::Platform::GetFileSystem().DataDir() / "lumora";
  CosMgr::Init("other", dataFolder.string(), "CN");
  AuthData::SaveAgreement("1");
  ShowLogo();
}

void GameManager::ShowLogo() {
  if (LSDK* sdk = LSDK::Instance()) sdk->Init();
  IAPCtrl::Init();
  // Sent before the bundles are waited for, so the reply may come before or after the config
  // tables exist; OnReviewReply copes with both.
  ReqIsCheck();
  routines_.Start(WaitForLoadAllBundles());
}

void GameManager::ReqIsCheck() {
  auto& preferences = platform::Platform::GetPreferences();
  isTapTapCheck = preferences.GetInt("isTapTapCheck", 0) != 0;
  // Either stored flag ends the asking for good: reqIsCheck says a reply was worked through,
  // isTapTapCheck that the mode is already on.
  if (preferences.GetInt("reqIsCheck", 0) != 0 || isTapTapCheck) return;
  std::string host = platform::Platform::GetSettings().GetText("hosts.publisher");
  if (host.empty()) return;  // no publisher host: nothing is sent
  Ref<GameManager> self = this;
  LumoraCore::HttpClient::Get(host + "/api/teacher_review_setting.php",
                              [self](const LumoraCore::HttpRet& reply) {
                                if (GameManager* manager = self.Get())
                                  manager->OnReviewReply(reply.isOk(), reply.text());
                              });
}

void GameManager::OnReviewReply(bool ok, const std::string& text) {
  if (!ok || text.empty()) return;
  auto& preferences = platform::Platform::GetPreferences();
  auto turnOn = [this, &preferences] {
    // Set before the riddle table is processed again, so that pass runs with the flag on. If the
    // tables are not loaded yet, only the flag and the stored preference are set.
    isTapTapCheck = true;
    auto* configs = LocalConfigsCtrl::Existing();
    if (configs && configs->_RiddleLevelConfigs) configs->_RiddleLevelConfigs->OnAfterDeserialize();
    preferences.SetInt("isTapTapCheck", 1);
  };
  // With exceptions switched off, malformed text gives a discarded value instead of throwing
  // inside the network callback.
  nlohmann::json reply = nlohmann::json::parse(text, nullptr, false);
  if (!reply.is_discarded() && reply.is_object()) {
    int appVersion = NodeExtensions::ToInt(L_SDK::Tools::GetAppVersionCode(), 0);
    auto channelName = FieldText(reply, "channelName");
    // Each early return for a missing field skips the reqIsCheck write at the end, so the question
    // is asked again at the next start unless the mode was turned on.
    if (!channelName) return;
    if (!FieldText(reply, "packageName")) return;
    auto isReview = FieldText(reply, "isReview");
    if (!isReview) return;
    auto versionCode = FieldText(reply, "versionCode");
    if (!versionCode) return;
    const std::string reviewChannel =
        platform::Platform::GetSettings().GetText("review.channel", reviewChannelCode);
    // All three must match: with app version 12, a reply with isReview 1, versionCode 12 and the
    // configured channel turns the mode on, while versionCode 13 leaves it as it was.
    if (NodeExtensions::ToInt(*isReview, 0) == 1 && *channelName == reviewChannel &&
        NodeExtensions::ToInt(*versionCode, 0) == appVersion)
      turnOn();
    // The TapTap build also reads a nested object. Its channel and package names only have to be
    // present; the decision rests on isReview and versionCode.
    if (LSDK::ChannelName() == "TapTap") {
      auto found = reply.find("taptap");
      if (found == reply.end() || !found->is_object()) return;
      const nlohmann::json& taptap = *found;
      if (!FieldText(taptap, "channelName") || !FieldText(taptap, "packageName")) return;
      auto tapReview = FieldText(taptap, "isReview");
      if (!tapReview) return;
      auto tapVersion = FieldText(taptap, "versionCode");
      if (!tapVersion) return;
      if (NodeExtensions::ToInt(*tapReview, 0) == 1 && NodeExtensions::ToInt(*tapVersion, 0) == appVersion)
        turnOn();
    }
  }
  preferences.SetInt("reqIsCheck", 1);
}

bool GameManager::AllBundlesLoaded() { return BundleManager::IsAllBundleLoaded; }

// Runs in steps from Update, so frames go on while the bundles load. Each failing path sets
// startFailed_, asks the engine to quit and returns before IsGameStart is set.
StepRoutine GameManager::WaitForLoadAllBundles() {
  // The bundles are mounted before the root object exists; a bundle that failed has logged its error.
  co_await WaitUntil{[] { return true; }};
  co_await WaitUntil{[] { return AllBundlesLoaded(); }};
  // Every config table must be there: the start stops with the name of the first one missing.
  if (auto missing = LocalConfigsCtrl::MissingTables(); !missing.empty()) {
    startFailed_ = true;
    spdlog::critical("the config table {} is missing from the bundle gamedatas", missing.front());
    if (Engine* engine = Engine::Current()) engine->RequestQuit();
    co_return;
  }
  // Any module's Init may throw a standard exception; catching it here turns it into a logged,
  // orderly quit.
  try {
    Init();
  } catch (const std::exception& error) {
    startFailed_ = true;
    spdlog::critical("the game cannot start: {}", error.what());
    if (Engine* engine = Engine::Current()) engine->RequestQuit();
    co_return;
  }
  // Comes after Init because the save documents are loaded there and the modules that may listen
  // for LoadError are up by then.
  CheckLoadIfAnyError();
  EventCentre::Broadcast(GameEventType::OnModulesInited_NoArgs);
  // Set after the broadcast, so listeners of OnModulesInited_NoArgs still find it false. Pause
  // handling and the save-error pop-up wait for it.
  IsGameStart = true;
}

// Runs before any module starts, so a save error or a time sync raised during the rest of Init
// already has its listener.
void GameManager::RegisterSpEventAtFirst() {
  Ref<GameManager> self = this;
  EventCentre::AddListener<SaveErrorArgs>(
      GameEventType::SaveError, CallBack<SaveErrorArgs>::Owned(this, "SaveError", [self](SaveErrorArgs&) {
        if (self) CoroutineManager::Instance().AddCoroutine("SaveError", self->SchedulePop_SaveError());
      }));
  EventCentre::AddListener(GameEventType::OnServerTimeSynced_NoArgs,
                           CallBack<>(this, &GameManager::SubfuncCheckPassDay));
}

void GameManager::Init() {
  RegisterSpEventAtFirst();
  // The engine always runs 60 steps a second and takes every touch, so those two settings need nothing here.
  TweenManager::Get().Reserve(500, 200);
  // Config tables come first, then the save documents, then GameDataManager, whose accessors read
  // from both. Keep this order when adding a module, and place the module after whatever its own
  // Init reads.
  LocalConfigsCtrl::Init();
  LocalDataCtrl::Init();
  GameDataManager::Instance().Init();
  TimeHelp::Instance().Init();
  CharacterCtrl::Init();
  ClassroomAbilityCtrl::Init();
  PlayerDataCtrl::Init();
  StudentCtrl::Init();
  SignCtrl::Init();
  AchieveCtrl::Init();
  DailyMissionCtrl::Init();
  StudentDialoguePopCtrl::Init();
  LocalNotificationCtrl::Init();
  TeacherProfessionalCtrl::Init();
  TeacherCharacterCtrl::Init();
  TeacherOfficeCtrl::Init();
  CollectableItemsCtrl::Init();
  RecallCtrl::Init();
  SchoolMasterCtrl::Init();
  HangUpGame_Classroom_Ctrl::Init();
  HandTipCtrl::Init();
  UseableItemsCtrl::Init();
  RiddleCtrl::Init();
  auto& language = LanguageManager::Instance();
  // A language must be chosen before the reload below, so None falls back to Chinese.
  if (language.Language == MultiLanguageType::None) language.Language = MultiLanguageType::Chinese;
  language.ReloadAllLanguage();
  PoolManager::Instace().RequestPool(PoolLoadType::Hangup_Papers, 50);
  PoolManager::Instace().RequestPool(PoolLoadType::Hangup_TextFly, 8);
  MaterialManager::Instance().Init();
  GuideManager::Instance().Init();
  RedPointManager::Instance().Init();
  AdPlayManager::Instance().Init();
  ChannelTapTap::Instance().Init();
  // Last, so the timer and the callbacks cannot reach a half-built game, and none of them is
  // installed if a module above throws.
  RegisterEvent();
}

void GameManager::RegisterEvent() {
  Ref<GameManager> self = this;
  TimerManager::Instance().AddTimerRepeat("PerSecond", 1, [self] {
    if (self) self->PerSecond();
  });
  // This and OnRewardClose are assigned, not added to a list, so a later assignment elsewhere
  // would replace the handler.
  LocalNotification::OnNotificationClick = [self](int id) {
    if (self) self->OnClickNotification(id);
  };
  AdManager::OnRewardClose = [self] {
    if (self) self->OnRewardClosed();
  };
}

void GameManager::CheckLoadIfAnyError() {
  if (!LocalDataManager::_LoadError) return;
  spdlog::error("加载遇到错误");
  EventCentre::Broadcast(GameEventType::LoadError, LoadErrorArgs{});
}

void GameManager::SubfuncCheckPassDay() {
  auto& documents = LocalDataCtrl::Instance();
  // The time sync can arrive before LocalDataCtrl has loaded its documents, hence the test.
  if (documents._AdPlayDatas) documents._AdPlayDatas->CheckPassDay();
}

// A save can fail while Init is still running, when no window can be shown yet. The routine holds
// the pop-up back until the game has started and the window manager is initialised.
StepRoutine GameManager::SchedulePop_SaveError() {
  // The screen managers start right after the game does; the pop-up opens once they run.
  co_await WaitUntil{[] {
    PopWindowManager* pops = PopWindowManager::Existing();
    return GameManager::IsGameStart && pops && pops->IsInit();
  }};
  PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_SaveError);
}

void GameManager::Update() {
  // Routines go first, so listeners of the per-frame event see what this frame's routine steps
  // changed. The event is sent even while the game is still loading.
  routines_.Tick();
  EventCentre::Broadcast(GameEventType::PerFrame_NoArgs);
}

void GameManager::PerSecond() {
  // Until the server time is known there is neither a per-second event nor a day check, so
  // listeners can rely on a synced clock.
  if (!TimeHelp::Instance().IsServerTimeSynced()) return;
  EventCentre::Broadcast(GameEventType::PerSecond_NoArgs);
  CheckPassdayGlobal();
}

void GameManager::CheckPassdayGlobal() {
  // The first call only finds the next day change and normally announces nothing. If that fails,
  // the stamp stays unset and the next second tries again.
  if (_WillPassDayTimestamp <= kUnsetStamp && !SyncPassDayTimestamp()) return;
  int64_t now = TimeHelp::NowTimeStampTicks();
  // Strictly less: with a stamp of 1700092800 the day changes at 1700092801. The stamp is moved on
  // before the broadcast, so listeners already find the next one in place.
  if (_WillPassDayTimestamp < now) {
    SyncPassDayTimestamp();
    EventCentre::Broadcast(GameEventType::OnPassDayInGame_NoArgs);
  }
}

// Finds the next day change in seconds since 1970 and stores it only when every step worked; on
// false the old stamp is untouched.
bool GameManager::SyncPassDayTimestamp() {
  int64_t now = TimeHelp::NowTimeStampTicks();
  DateTime local = TimeHelp::GetDateTimeFrom1970Ticks_Local(now);
  DateTime midnight;
  midnight.year = local.year;
  midnight.month = local.month;
  midnight.day = local.day;
  // The date is the player's local one but is marked as UTC, which is why the result can lie
  // behind now in zones west of UTC.
  midnight.kind = DateTime::Kind::Utc;
  std::string text = TimeHelp::GetTimeStamp(midnight, -1);
  // The fallback of -1 marks text that is not a number, which the test below turns into a failure.
  int64_t millis = NodeExtensions::ToLong(text, -1);
  if (millis < 0) return false;
  // Adds a day in milliseconds, then keeps the first ten digits as seconds: 1700006400000 becomes
  // 1700092800000 and then 1700092800. This relies on the stamp having 13 digits. If now is
  // already 1700096400, the loop below moves it on to 1700179200.
  int64_t next = NodeExtensions::ToLong(std::to_string(millis + 86400000LL).substr(0, 10), -1);
  if (next < 0) return false;
  // Behind UTC the instant can already be past in the last hours of a local day: keep it ahead of now so
  // the day changes once.
  while (next <= now) next += 86400;
  _WillPassDayTimestamp = next;
  return true;
}

void GameManager::OnApplicationPause(bool isPause) {
  // Before the start is complete a pause is neither stamped nor announced.
  if (!IsGameStart) return;
  // The stamp needs the synced clock, but the event is sent either way. Stamping first lets
  // listeners read the new value.
  if (TimeHelp::Instance().IsServerTimeSynced()) RecordFocusResumeTimestamp(isPause);
  EventCentre::Broadcast(GameEventType::OnAppPause, OnAppPauseArgs(isPause));
}

void GameManager::RecordFocusResumeTimestamp(bool isPause) {
  // A pause or resume while an ad plays leaves both stamps alone, so watching an ad does not count
  // as leaving the game.
  if (AdPlayManager::Instance().IsPlayingAD) return;
  auto& documents = LocalDataCtrl::Instance();
  if (!documents._PlayerData) return;
  int32_t now = TimeHelp::NowTimeStampTicks();
  if (isPause)
    documents._PlayerData->lastFocusLoseTimestamp = now;
  else
    documents._PlayerData->lastFocusResumeTimestamp = now;
}

void GameManager::OnApplicationQuit() {
  // Sent before the saves below, so what listeners change in the documents is still written.
  EventCentre::Broadcast(GameEventType::OnAppExit_NoArgs);
  auto& documents = LocalDataCtrl::Instance();
  // Before the documents are loaded there is nothing to save: writing would replace the files with blanks.
  if (!documents._PlayerData || !documents._PlayState) return;
  // Outside the classroom, offline income earned and not yet collected keeps its start.
  int32_t offlineFrom = documents._PlayerData->offLineBonusFrom_Timestamp;
  // Decided before RecordOffLineTime runs, from the copy taken above, because that call may change
  // the start. With the classroom closed and a start of 1700000000 the old value is put back; a
  // start of 0 counts as unset and the new one stands.
  bool keepOffline = !HangUpGame_Classroom_Ctrl::Instance().IsClassroomOpen && offlineFrom > kUnsetStamp;
  PlayerDataCtrl::Instance().RecordOffLineTime();
  if (keepOffline) documents._PlayerData->offLineBonusFrom_Timestamp = offlineFrom;
  spdlog::info("Quit Game , Exit time = {}", documents._PlayerData->lastFocusLoseTimestamp);
  documents.SavePlayerData();
  documents.SavePlayState();
}

void GameManager::OnClickNotification(int id) {
  EventCentre::Broadcast(GameEventType::OnClickNotification, OnClickNotificationArgs(id));
}

void GameManager::OnRewardClosed() { EventCentre::Broadcast(GameEventType::RewardClosed_Noargs); }

// Accepts only a whole integer, with blanks around it allowed: " 42 " gives 42, while "42a", empty
// text and a number too large for int throw std::invalid_argument. OnReviewReply reads the same
// text with a fallback of 0 instead, so a bad code does not throw there.
int GameManager::GetVersionCode() {
  std::string text = L_SDK::Tools::GetAppVersionCode();
  size_t first = text.find_first_not_of(" \t\r\n");
  size_t last = text.find_last_not_of(" \t\r\n");
  text = first == std::string::npos ? "" : text.substr(first, last - first + 1);
  size_t used = 0;
  int value = 0;
  try {
    // stoi throws different types for text without digits and for overflow; the catch below turns
    // both into one type that names the text.
    value = std::stoi(text, &used);
  } catch (const std::exception&) {
    throw std::invalid_argument("the version code is not an integer: " + text);
  }
  // stoi stops at the first character it cannot use, so "42a" gives 42 with used at 2; comparing
  // with the length of 3 exposes the leftover.
  if (used != text.size()) throw std::invalid_argument("the version code is not an integer: " + text);
  return value;
}

}  // namespace chalk
