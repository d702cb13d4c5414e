#include "SdkScreens.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "account/AccountScreens.h"
#include "account/Authentication_Flow.h"
#include "account/Consent.h"
#include "account/IdentityPops.h"
#include "account/NonageTip.h"
#include "app/Driver.h"
#include "cloudbackup/ArchiveUtil.h"
#include "cloudbackup/CosTest.h"
#include "core/localization/LanguageManager.h"
#include "devtools/feedback/Pop_BugFeedback.h"
#include "devtools/rating/Pop_Rate.h"
#include "engine/assets/Assets.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/Node.h"
#include "engine/template/Prefab.h"
#include "monetization/ads/MediationSdk.h"
#include "monetization/iap/IAPManager.h"
#include "monetization/selfad/Pop_SelfAD.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"
#include "sdk/overlay/LMLoading.h"
#include "sdk/overlay/LogoTransition.h"
#include "sdk/storage/UserData.h"
#include "sdk/tools/Tools.h"
#include "ui/links/Links.h"

namespace chalk {
namespace {

constexpr double kPop = 0.8;  // the pop-ups' opening bounce has ended

bool English() { return LanguageManager::Instance().Language == MultiLanguageType::English; }

// Waits up to two seconds of game time for the stand-in's placement to fill.
void WaitFilled(Driver& driver, const std::function<bool()>& ready) {
  for (int frame = 0; frame < 120 && !ready(); ++frame) driver.Wait(1.0 / 60);
}

// A picture of the classroom in the self-promotion pop-up's picture cache, so that it shows without a
// download.
void CachePicture(Driver& driver, const std::string& cache) {
  const Prefab* prefab = Assets::Instance().FindPrefab("GameView_HangUp");
  Canvas* canvas = Canvas::Current();
  if (!prefab || !canvas) return;
  Node* classroom = prefab->Instantiate(canvas->Root());
  driver.Wait(0.1);
  const std::filesystem::path shot =
      std::filesystem::temp_directory_path() / ("chalk-gallery-picture-" + std::to_string(getpid()) + ".png");
  if (driver.Shot(shot.string()).ok) {
    std::ifstream in(shot, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    platform::Platform::GetFileSystem().Write(cache, bytes);
  }
  std::error_code ignored;
  std::filesystem::remove(shot, ignored);
  if (classroom) classroom->Destroy();
  driver.Wait(1.0 / 60);
}

}  // namespace

const std::vector<SdkScreen>& SdkScreens() {
  static const std::vector<SdkScreen> screens = {
      // Faded in and shining, before it fades out.
      {"sdk/LogoTransition", 1.3,
       [](Driver&) { LogoTransition::Create(Canvas::Current() ? Canvas::Current()->Root() : nullptr); }},
      // As a purchase or a check shows it: without a message of its own.
      {"sdk/LMLoading", kPop, [](Driver&) { LMLoading::Show(""); }},
      {"sdk/Pop_PermissionsRequest", kPop, [](Driver&) { AccountScreens::OpenConsent(); }},
      // The permission rows, as the pop-up lists them when it is told which ones will be asked for.
      {"sdk/Pop_PermissionsRequest_Listed", kPop,
       [](Driver&) {
         if (auto* pop = Pop_PermissionsRequest::Open(nullptr)) {
           pop->OnOpen({"android.permission.POST_NOTIFICATIONS", "android.permission.WRITE_EXTERNAL_STORAGE"},
                       nullptr);
           pop->OnRefreshUI();
         }
       }},
      // "Disagree" pressed: the pop-up stays and the toast says why.
      {"sdk/FloatingToast", kPop,
       [](Driver&) {
         if (auto* pop = Pop_PermissionsRequest::Open(nullptr)) pop->OnBtn_RefuseClick();
       }},
      {"sdk/Pop_ContentTip_Privacy", kPop, [](Driver&) { Pop_ContentTip::Open(1); }},
      {"sdk/Pop_ContentTip_Terms", kPop, [](Driver&) { Pop_ContentTip::Open(2); }},
      {"sdk/Pop_Authentication", kPop, [](Driver&) { AccountScreens::OpenIdentityForm(); }},
      // An identity the profile holds, offered again.
      {"sdk/Pop_AlreadyRegister",
       kPop,
       [](Driver&) {
         UserData& profile = UserData::GetData();
         profile.idName = Pop_Authentication::TestAdultName();
         profile.idNumber = Pop_Authentication::TestAdultNumber();
         profile.Save();
         UserData::Flush();
         Pop_AlreadyRegister::Open(nullptr);
       },
       {Pop_AlreadyRegister::GetxxxString(Pop_Authentication::TestAdultName(), 0)}},
      {"sdk/Pop_NonageTip", kPop, [](Driver&) { Pop_NonageTip::Open(nullptr); }},
      {"sdk/Pop_AgeTip", kPop, [](Driver&) { AccountScreens::OpenAgeTip(); }},
      {"sdk/Pop_ExitAccountTip", kPop, [](Driver&) { Pop_ExitAccountTip::Open(nullptr); }},
      {"sdk/Pop_BugFeedback", kPop, [](Driver&) { Lumora::Pop_BugFeedback::OpenBugFeedback(); }},
      {"sdk/Pop_Rate", kPop, [](Driver&) { Lumora::Pop_Rate::OpenRate(nullptr); }},
      // No game flow opens the notice; its texts come from the publisher's version document, which is
      // written in the player's language.
      {"sdk/Pop_NewVersion", kPop,
       [](Driver&) {
         const Prefab* prefab = Assets::Instance().FindPrefab("Pop_NewVersion");
         Canvas* canvas = Canvas::Current();
         if (!prefab || !canvas) return;
         Node* node = prefab->Instantiate(canvas->Root());
         auto* pop = node ? node->GetComponent<Pop_NewVersion>() : nullptr;
         if (!pop) return;
         GetVersionInfo info;
         info.update = true;
         info.version = 200;
         info.title = English() ? "Version 2.0 is here" : "2.0 版本来啦";
         info.content = English() ? "New: the school trip.\\nFaster loading and many small fixes."
                                  : "新内容：春游。\\n加载更快，修复了许多小问题。";
         pop->SetWindow(info);
       }},
      // The stand-in for a rewarded video, counting down, and for an interstitial.
      {"sdk/StandIn_Ad_Reward", 1.2,
       [](Driver& driver) {
         MediationSdk& ads = MediationSdk::Get();
         const std::string placement = "b00desktopreward";
         ads.AddAutoLoadReward(placement);
         WaitFilled(driver, [&] { return ads.IsRewardReady(placement); });
         ads.ShowReward(placement, {});
       }},
      {"sdk/StandIn_Ad_Interstitial", 0.3,
       [](Driver& driver) {
         MediationSdk& ads = MediationSdk::Get();
         const std::string placement = "b00desktopinter";
         ads.AddAutoLoadInterstitial(placement);
         WaitFilled(driver, [&] { return ads.IsInterstitialReady(placement); });
         ads.ShowInterstitial(placement, {});
       }},
      // The store's sheet for the permanent school master, as the shop's purchase opens it.
      {"sdk/StandIn_Billing", kPop,
       [](Driver&) {
         IAPManager* iap = IAPManager::Existing();
         if (iap) iap->BuyProduct("10", nullptr);
       }},
      {"sdk/StandIn_NotificationSettings", kPop, [](Driver&) { L_SDK::Tools::OpenNotificationSetting(); }},
      // The makers' other app, 4 s after it is asked for; its picture is in the picture cache already.
      {"sdk/Pop_SelfAD", 4.6,
       [](Driver& driver) {
         const std::string picture = "https://example.invalid/selfad/chalkdays-classroom.png";
         auto& files = platform::Platform::GetFileSystem();
         const std::string cache = Pop_SelfAD::CacheName(picture);
         if (!files.Exists(cache)) CachePicture(driver, cache);
         Pop_SelfAD::OpenSelfAD(English() ? "Chalk Days: The Quiz" : "粉笔时光：问答", picture,
                                "https://example.invalid/selfad");
       }},
      {"sdk/Pop_ArchivList", kPop, [](Driver&) { Pop_ArchivList::Open(); }},
      {"sdk/Pop_ArchivName", kPop, [](Driver&) { Pop_ArchivName::Open(); }},
      {"sdk/Pop_CosTest", kPop, [](Driver&) { CosTest::Open(); }},
  };
  return screens;
}

}  // namespace chalk
