/*
 * Checks the SDK layer on the desktop services, from channel choice and event delivery to zip
 * jobs, the stored profile, the native bridge and the key-value stores. Each test starts with an
 * empty data folder and a manual clock, but singletons and static settings live on between tests,
 * so tests reset or reload the ones they depend on. Asynchronous zip jobs run on a worker and
 * report through the SDK main queue, which the test must drain itself. Native replies enter
 * through DeliverNativeMessage and surface as callbacks, events or stored values. The last test
 * uses the full game fixture, because it needs a real start-up.
 */
#include <zip.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Fields.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/threads/MainThreadQueue.h"
#include "monetization/ads/AdManager.h"
#include "platform/Preferences.h"
#include "sdk/LSDK.h"
#include "sdk/SdkFixture.h"
#include "sdk/bridge/AndroidJavaClassMgr.h"
#include "sdk/corelib/MainQueue.h"
#include "sdk/events/EventCenter.h"
#include "sdk/files/ZipHelper.h"
#include "sdk/settings/BuildSetting.h"
#include "sdk/storage/KvData.h"
#include "sdk/storage/UserData.h"
#include "sdk/tools/ChannelActive.h"
#include "sdk/tools/ChannelTapTap.h"
#include "sdk/tools/Tools.h"
#include "support/GameFixture.h"
#include "support/LogGuard.h"
#include "support/ZipFile.h"

namespace chalk {
namespace {

namespace fs = std::filesystem;
using L_SDK::Tools;

class Sdk : public test::SdkFixture {
 protected:
  void SetUp() override {
    SdkFixture::SetUp();
    // The pointer is static and outlives the scene that owned the component, so without this reset
    // LSDK::Instance() could return a dangling facade.
    LSDK::m_Instance = nullptr;  // a facade of an earlier test went with its scene
  }
};

TEST_F(Sdk, ChannelFromBuildSettingOrPackage) {
  BuildSetting::SetResourceText(R"({"channelName": "GooglePlay"})");
  // One channel has two numberings: GooglePlay is 40 for Tools and 6 for ChannelString, so the two
  // ids must not be mixed.
  EXPECT_EQ(Tools::GetChannelID(), 40);
  EXPECT_EQ(ChannelString::GetChannelID(), 6);
  EXPECT_EQ(Tools::ChannelFromPackage("com.x.ggplay"), ChannelID::GooglePlay);
  // The package name holds both "mi" and "m4399", and the first has to decide; a change to the
  // matching order can break this.
  EXPECT_EQ(Tools::ChannelFromPackage("com.mi.m4399"), ChannelID::Xiaomi);
  Tools::SetChannelID(static_cast<int>(ChannelID::Oppo));
  // A channel set by hand beats the build setting: the text still says GooglePlay, yet the answer
  // moves from 6 to 999.
  EXPECT_EQ(ChannelString::GetChannelID(), 999);
  EXPECT_TRUE(Tools::IsHardCore());
  // New text takes effect at once, so values read from the previous text must not be kept.
  BuildSetting::SetResourceText(R"({"db": 500})");
  EXPECT_TRUE(BuildSetting::IsDB());
  BuildSetting::SetResourceText(R"({"db": 501})");
  EXPECT_FALSE(Tools::IsDev());
}

TEST_F(Sdk, ChannelNodesShowOnlyOnTheirFlaggedStoreChannel) {
  // The flags are set before the node first becomes active, as a template sets them.
  auto make = [&](bool googlePlay, bool hrx) {
    Node* holder = Node::Create("Holder", scene->Root());
    // While the holder is inactive the child is not active in the hierarchy either, so adding the
    // component does not run its activation code yet. Switching the holder on at the end runs it
    // with the flags in place.
    holder->SetActive(false);
    Node* node = Node::Create("Flagged", holder);
    ChannelActive* flags = node->AddComponent<ChannelActive>();
    flags->GooglePlay = googlePlay;
    flags->HRX = hrx;
    holder->SetActive(true);
    return node;
  };
  struct Row {
    ChannelID channel;
    bool googlePlay, hrx, shown;
  };
  // The GooglePlay flag shows the node on GooglePlay and hides it on Oppo. The HRX flag alone
  // shows it on neither of the two channels tried.
  for (Row row : {Row{ChannelID::GooglePlay, true, false, true}, Row{ChannelID::Oppo, true, false, false},
                  Row{ChannelID::HXR, false, true, false}, Row{ChannelID::GooglePlay, false, true, false}}) {
    SCOPED_TRACE(EnumName(row.channel));
    Tools::SetChannelID(static_cast<int>(row.channel));
    Node* node = make(row.googlePlay, row.hrx);
    // ActiveSelf reads the node's own switch and not the holder's, so a false here means the
    // component turned its own node off.
    EXPECT_EQ(node->ActiveSelf(), row.shown);
  }
  // No store app on the desktop: the page is not opened.
  EXPECT_FALSE(ChannelTapTap::Instance().IsTapTapInstalled());
  EXPECT_FALSE(ChannelTapTap::Instance().Open());
  // rfind with start 0 can only match at the very beginning, which makes this a "starts with"
  // test.
  EXPECT_EQ(ChannelTapTap::Instance().DeepLink().rfind("taptap://", 0), 0u);
  EXPECT_NE(ChannelTapTap::Instance().DeepLink().find("/app?app_id="), std::string::npos);
}

// One send of "x" meets a listener that throws, one added during the delivery, one without an
// owner and a plain function. The exception is logged and does not stop the delivery, so the late
// listener still runs.
TEST_F(Sdk, EventCenterDelivery) {
  test::ExpectLog("boom");
  test::ExpectLog("cannot be a static function");
  int first = 0, second = 0, added = 0;
  int owner = 0;
  auto late = L_SDK::EventAction2::Lambda([&] { ++added; });
  L_SDK::EventCenter::AddEvent(&owner, "x", L_SDK::EventAction2::Lambda([&] {
    ++first;
    // The guard registers the late listener on the first call only; otherwise each further send
    // would add one more.
    if (first == 1) L_SDK::EventCenter::AddEvent(&owner, "x", late);
    throw std::runtime_error("boom");
  }));
  L_SDK::EventCenter::AddEvent(&owner, EventCenterName::IDFA,
                               L_SDK::EventAction::Lambda([&](const std::any&) { ++second; }));
  L_SDK::EventCenter::AddEvent(nullptr, "x", L_SDK::EventAction2::Lambda([&] { ++second; }));
  // A plain function pointer carries no target object, so it is refused with the "static function"
  // log line and never joins the list.
  L_SDK::EventCenter::AddEvent(&owner, "x", static_cast<void (*)()>([] {}));
  L_SDK::EventCenter::SendEvent("x");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(added, 1);                            // added during the delivery, reached in it
  // The two left are the throwing listener, which keeps its registration after the exception, and
  // the late one.
  EXPECT_EQ(L_SDK::EventCenter::Count("x"), 2u);  // the owner-less one was dropped
  // The payload travels as std::any, so the sender must pass the exact type that listeners cast
  // to: a std::string, not a string literal.
  L_SDK::EventCenter::SendEvent("IDFA", std::string("id"));
  // The owner-less listener adds to the same counter, so a 2 here would mean it had run during the
  // "x" send.
  EXPECT_EQ(second, 1);
  L_SDK::EventCenter::SendEvent("nobody");
  // Sending a name nobody listens to must not leave an empty list behind.
  EXPECT_FALSE(L_SDK::EventCenter::HasList("nobody"));
  L_SDK::EventCenter::RemoveEvent(&owner);
  EXPECT_EQ(L_SDK::EventCenter::Count("x"), 0u);
}

TEST_F(Sdk, UnzipRefusesEntriesOutsideTheTarget) {
  test::ExpectLog("解压错误");
  test::ExpectLog("===[ZipHelper]==:  ===开始主线程解压!");
  const std::string archive = DataPath("a.zip");
  // The escaping entry comes last on purpose: the entries before it are already unpacked when the
  // job fails, and they stay on disk.
  ASSERT_TRUE(test::WriteZip(archive, {{"__MACOSX/x.png", "x"},
                                       {"b/.DS_Store", "x"},
                                       {"c/inner.zip", "x"},
                                       {"d/t.txt", "kept"},
                                       {"res/Android", "renamed"},
                                       {"../escape.txt", "out"}}));
  bool done = false, ok = true;
  std::string error;
  L_SDK::ZipHelper::UnZip(archive, DataPath("out"), [&](bool success, const std::string& e) {
    done = true;
    ok = success;
    error = e;
  });
  // UnZip works on the calling thread, so the callback has run by the time it returns and no queue
  // needs draining.
  ASSERT_TRUE(done);
  EXPECT_FALSE(ok);
  EXPECT_NE(error.find("outside"), std::string::npos);
  EXPECT_TRUE(fs::exists(DataPath("out/d/t.txt")));
  // An entry named Android is written as ZipAndroid, so code that looks for the unpacked file must
  // use the new name.
  EXPECT_TRUE(fs::exists(DataPath("out/res/ZipAndroid")));
  // Folder b held nothing but the skipped .DS_Store, so the folder itself must not appear either.
  EXPECT_FALSE(fs::exists(DataPath("out/b")));
  EXPECT_FALSE(fs::exists(DataPath("out/__MACOSX")));
  // From "out", the entry "../escape.txt" would land here, directly in the data folder.
  EXPECT_FALSE(fs::exists(DataPath("escape.txt")));
}

TEST_F(Sdk, ABrokenArchiveFailsTheJobOnTheMainThreadWithItsReason) {
  test::ExpectLog("===[ZipHelper]==:  ===开始异步解压!");
  test::ExpectLog("===解压错误:");
  // Not an archive at all, and an archive cut short: neither writes anything.
  std::ofstream(DataPath("text.zip")) << "just some text";
  const std::string whole = DataPath("whole.zip");
  ASSERT_TRUE(test::WriteZip(whole, {{"a.txt", std::string(4000, 'x')}}));
  // A zip keeps its directory of entries at the end, so cutting the file in half removes it and
  // the archive cannot be opened.
  fs::resize_file(whole, fs::file_size(whole) / 2);
  // The third archive is never created, so a missing file has to fail in the same way as a damaged
  // one.
  for (const char* archive : {"text.zip", "whole.zip", "missing.zip"}) {
    int calls = 0;
    bool ok = true;
    std::string error;
    L_SDK::ZipHelper::AsyncUnZip(
        DataPath(archive), DataPath("out"),
        [&](bool success, const std::string& e) {
          ++calls;
          ok = success;
          error = e;
        },
        "");
    // The callback runs inside Drain, on this thread, so its variables need no lock. The wait is
    // bounded at 100 rounds of 20 ms, about two seconds, and a lost callback then fails the test
    // instead of hanging it.
    for (int i = 0; i < 100 && calls == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      SdkMainQueue().Drain();
    }
    ASSERT_EQ(calls, 1) << archive;
    EXPECT_FALSE(ok) << archive;
    EXPECT_FALSE(error.empty()) << archive;
    EXPECT_FALSE(fs::exists(DataPath("out/a.txt"))) << archive;
  }
}

TEST_F(Sdk, UnzipReplacesExistingFilesAndPackingSkipsEmptyFolders) {
  test::ExpectLog("===[ZipHelper]==:  ===开始主线程解压!");
  test::ExpectLog("===[ZipHelper]==:  ===开始异步压缩!");
  fs::create_directories(DataPath("pack/deep/skip/inner"));
  fs::create_directories(DataPath("pack/deep/hollow"));
  // The skipped folder lies two levels down and holds a nested folder, so the skip has to match by
  // name at depth and take the whole subtree with it.
  std::ofstream(DataPath("pack/deep/skip/inner/x.txt")) << "x";
  std::ofstream(DataPath("pack/deep/note.txt")) << "new";
  bool packed = false;
  L_SDK::ZipHelper::AsyncZip(DataPath("pack"), DataPath("p.zip"), [&](bool ok) { packed = ok; }, {"skip"});
  for (int i = 0; i < 100 && !packed; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    SdkMainQueue().Drain();
  }
  ASSERT_TRUE(packed);
  fs::create_directories(DataPath("out/deep"));
  // The old text is longer than the new one so that a write without truncation shows: "new" over
  // "old and longer" would read back as "new and longer".
  std::ofstream(DataPath("out/deep/note.txt")) << "old and longer";
  bool ok = false;
  L_SDK::ZipHelper::UnZip(DataPath("p.zip"), DataPath("out"),
                          [&](bool success, const std::string&) { ok = success; });
  ASSERT_TRUE(ok);
  std::ifstream in(DataPath("out/deep/note.txt"));
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "new");
  EXPECT_FALSE(fs::exists(DataPath("out/deep/skip")));
  // Only files become entries, so a folder without files leaves no trace in the archive and cannot
  // come back on unpacking.
  EXPECT_FALSE(fs::exists(DataPath("out/deep/hollow")));
}

TEST_F(Sdk, ZipOnAWorkerReportsOnTheMainThread) {
  test::ExpectLog("===[ZipHelper]==:  ===开始异步压缩!");
  fs::create_directories(DataPath("pack/keep/skip"));
  fs::create_directories(DataPath("pack/empty"));
  std::ofstream(DataPath("pack/keep/a.txt")) << "a";
  std::ofstream(DataPath("pack/keep/skip/b.txt")) << "b";
  int calls = 0;
  bool result = false;
  L_SDK::ZipHelper::AsyncZip(DataPath("pack"), "",
                             [&](bool ok) {
                               ++calls;
                               result = ok;
                             },
                             {"skip"});
  for (int i = 0; i < 100 && calls == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    SdkMainQueue().Drain();
  }
  ASSERT_EQ(calls, 1);
  EXPECT_TRUE(result);
  // The archive is expected beside the packed folder, under the folder's name.
  zip_t* z = zip_open(DataPath("pack.zip").c_str(), ZIP_RDONLY, nullptr);
  ASSERT_NE(z, nullptr);
  // Of the two files, keep/skip/b.txt falls to the skip list, and the empty folder adds no entry,
  // which leaves one. Its name is relative to the packed folder, without a leading "pack/".
  EXPECT_EQ(zip_get_num_entries(z, 0), 1);
  EXPECT_STREQ(zip_get_name(z, 0, 0), "keep/a.txt");
  // Closes the archive without writing anything back, which suits one opened only for reading.
  zip_discard(z);
}

TEST_F(Sdk, UserProfileRoundTripsThroughItsCipher) {
  UserData& profile = UserData::GetData();
  // Zero and negative times are ignored, so the total can never shrink.
  profile.AddTotalTime(0);
  profile.AddTotalTime(-3);
  EXPECT_EQ(profile.gameTotalTime, 0);
  profile.setType(120);
  // The second call must not replace the stored type; 120 is what comes back after the reload.
  profile.setType(250);
  // The order list holds at most 50 ids and drops the oldest on overflow: after o0 to o50, o0 is
  // gone and o1 is in front.
  for (int i = 0; i < 51; ++i) profile.AddOrderId("o" + std::to_string(i));
  profile.AddStartCount();
  UserData::Flush();
  // Passing true reads the file again, so the values below come from disk and not from memory. The
  // flush has to come first for that.
  UserData& reloaded = UserData::GetData(true);
  EXPECT_EQ(reloaded.type, 120);
  EXPECT_EQ(reloaded.startCount, 1);
  ASSERT_EQ(reloaded.orders.size(), 50u);
  EXPECT_EQ(reloaded.orders.front(), "o1");
  // GetOrderId takes the newest id off the end, so the next call gives the one before it.
  EXPECT_EQ(reloaded.GetOrderId(), "o50");
  EXPECT_EQ(reloaded.GetOrderId(), "o49");
  // A plain JSON profile is read without deciphering.
  std::ofstream(UserData::FilePath(), std::ios::trunc) << R"({"startCount": 9, "TKID": "x"})";
  EXPECT_EQ(UserData::GetData(true).startCount, 9);
  EXPECT_EQ(UserData::GetData().tkId, "x");  // keys are matched without regard to case
}

TEST_F(Sdk, AesGcmUsesAFreshNonce) {
  const std::string key = "00112233445566778899aabbccddeeff";
  // Key and text are the same in both calls, so the results can differ only through the nonce.
  const std::string a = AesGcm::Encrypt("name", key), b = AesGcm::Encrypt("name", key);
  EXPECT_NE(a, b);
  EXPECT_EQ(AesGcm::Decrypt(a, key), "name");
  std::string altered = a;
  // Choosing between two letters guarantees that the character really changes, whatever was there.
  // GCM authenticates the text, so one altered character makes Decrypt throw instead of returning
  // garbage.
  altered[20] = altered[20] == 'A' ? 'B' : 'A';
  EXPECT_THROW(AesGcm::Decrypt(altered, key), std::runtime_error);
}

TEST_F(Sdk, DeviceIdCopiesDisagreeingMakeANewOne) {
  auto& prefs = platform::Platform::GetPreferences();
  // Only the preference exists at first; reading the id has to fill in the missing file copy.
  prefs.SetText("lumora_device", "aaaa");
  EXPECT_EQ(Tools::GetDeviceID(), "aaaa");  // written to both files
  EXPECT_EQ(L_SDK::FileUtil::ReadFile("device"), "aaaa");
  // Now the copies say "aaaa" and "bbbb". Neither wins: a new 32-character id is made and written
  // to both places, so they agree again.
  std::ofstream(DataPath("device"), std::ios::trunc) << "bbbb";
  const std::string renewed = Tools::GetDeviceID();
  EXPECT_EQ(renewed.size(), 32u);
  EXPECT_EQ(prefs.GetText("lumora_device"), renewed);
  EXPECT_EQ(L_SDK::FileUtil::ReadFile("device"), renewed);
  EXPECT_EQ(Tools::md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

// A network that counts the exits handed to it.
class ExitCountingAd final : public L_SDK::AdBase {
 public:
  // Must point to a counter before the first exit, because OnExitGame writes through it unchecked.
  int* exits = nullptr;
  void OnExitGame() override { ++*exits; }
};

TEST_F(Sdk, TheFacadeCountsPlayTimeAndHandsTheBackKeyToTheAdNetworks) {
  // The profile object is static, so it is read again here to get this test's starting total.
  const int before = UserData::GetData(true).gameTotalTime;
  LSDK* sdk = LSDK::Instance();
  ASSERT_NE(sdk, nullptr);
  Frames(1);  // the first interval counts at once
  EXPECT_EQ(UserData::GetData().gameTotalTime, before + 5);
  // 290 frames at 60 per second are about 4.83 s, just short of the next 5 s interval, so nothing
  // is added. The 20 frames after them bring it to about 5.17 s and add the second 5.
  Frames(290);
  EXPECT_EQ(UserData::GetData().gameTotalTime, before + 5);
  Frames(20);  // 5 s later
  EXPECT_EQ(UserData::GetData().gameTotalTime, before + 10);

  int exits = 0;
  auto ad = L_SDK::AdBase::CreateObj<ExitCountingAd>(L_SDK::ADTYPE::A_Admob);
  // The counter has to be set before the ad is moved into the controller, since the local pointer
  // is empty afterwards.
  ad->exits = &exits;
  AdManager::Instance()->AdCtr().RegisterAd(std::move(ad));
  Input& input = Input::Instance();
  input.Push(RawEvent{RawEvent::kKeyDown, {}, 0, Key::kEscape});
  // BeginFrame turns the pushed events into this frame's key state, which Update then reads, so
  // the order push, BeginFrame, Update matters.
  input.BeginFrame();
  sdk->Update();
  EXPECT_EQ(exits, 0);  // held, not yet released
  input.Push(RawEvent{RawEvent::kKeyUp, {}, 0, Key::kEscape});
  input.BeginFrame();
  sdk->Update();
  EXPECT_EQ(exits, 1);
  // A frame without new events clears the release; without this call Update would see the same
  // release again.
  input.BeginFrame();
  sdk->Update();
  EXPECT_EQ(exits, 1);  // one release, one exit
  UserData::Flush();
}

TEST_F(Sdk, TheFacadesRepliesAndLoginFlag) {
  UserData::GetData(true);  // this test's own profile
  LSDK* sdk = LSDK::Instance();
  ASSERT_NE(sdk, nullptr);
  std::vector<std::pair<bool, std::string>> unzips;
  // The message still counts as delivered, because the receiver exists even when no callback is
  // set.
  EXPECT_TRUE(DeliverNativeMessage("L_SDK", "UnZipCallBack", "1"));  // nothing pending: nothing happens
  sdk->OnUnZipCallBack = [&](bool ok, const std::string& error) { unzips.emplace_back(ok, error); };
  // Only the exact text "1" means success; "true" counts as a failure like the rest.
  for (const char* answer : {"1", "0", "", "true"}) DeliverNativeMessage("L_SDK", "UnZipCallBack", answer);
  EXPECT_EQ(unzips,
            (std::vector<std::pair<bool, std::string>>{{true, ""}, {false, ""}, {false, ""}, {false, ""}}));

  // The device id is the MD5 of the reported one; an empty or id-less reply changes nothing.
  for (const char* ignored : {"", "{}", R"({"other": "x"})", "not json"})
    DeliverNativeMessage("L_SDK", "DeviceInfo", ignored);
  EXPECT_TRUE(UserData::GetData().deviceID.empty());
  DeliverNativeMessage("L_SDK", "DeviceInfo", R"({"device_id": "abc"})");
  // The same digest that Tools::md5 gives for "abc": the reported id itself is not what gets
  // stored.
  EXPECT_EQ(UserData::GetData().deviceID, "900150983cd24fb0d6963f7d28e17f72");

  DeliverNativeMessage("L_SDK", "PrivacyCall", "");
  // The default of 0 separates a stored consent from a missing key.
  EXPECT_EQ(platform::Platform::GetPreferences().GetInt("GamePrivacyOk", 0), 1);

  // A store channel is logged in whatever the flag says.
  sdk->SetIsLogin(false);
  EXPECT_TRUE(sdk->IsLogin());
  UserData::Flush();
}

TEST_F(Sdk, BridgeAnswersForRealOnTheDesktop) {
  auto& bridge = AndroidJavaClassMgr::Instance();
  EXPECT_EQ(bridge.GetPackageName(), "com.chalkdays.game");
  EXPECT_FALSE(bridge.GetAppVersionCode().empty());
  // The version code comes as text and must start with a number, or stoi throws.
  EXPECT_GT(std::stoi(bridge.GetAppVersionCode()), 0);
  EXPECT_FALSE(bridge.isAppInstalled(""));
  EXPECT_FALSE(bridge.GetInternalPath().empty());
  EXPECT_GE(Tools::GetDiskFreeSpace(), 0);
  // The receiver must exist before a message is addressed to it by name.
  NativeCallBack::CreateReceiver();
  std::string uid;
  int owner = 0;
  // The user id goes two ways: as a std::string inside the UserInfo event, and into the ThirdUID
  // preference.
  L_SDK::EventCenter::AddEvent(
      &owner, EventCenterName::UserInfo,
      L_SDK::EventAction::Lambda([&](const std::any& a) { uid = std::any_cast<std::string>(a); }));
  EXPECT_TRUE(DeliverNativeMessage("NativeCallBack", "UidCallBack", "u-1"));
  EXPECT_EQ(uid, "u-1");
  EXPECT_EQ(platform::Platform::GetPreferences().GetText("ThirdUID"), "u-1");
}

}  // namespace
}  // namespace chalk

namespace chalk {
namespace {

struct KvRecord {
  int32_t level = 0;
  std::string name;
  // Lists the members that JSON reading fills; a new member has to be added here as well.
  FIELDS(level, name)
};

TEST_F(Sdk, KeyValueStoreBackendsAndTypes) {
  // The path is static and has to be set before Open.
  KvDataConfig::fileSavePath = DataPath("kv");
  KvData::Open();
  platform::Platform::GetPreferences().SetText("onlyPrefs", "p");
  // saveType is a set of bits: 14 is 2 + 4 + 8 and switches on the file, SQLite and preferences
  // together. A read moves on to the next store when one lacks the key.
  KvDataConfig::saveType = 14;
  EXPECT_EQ(KvData::GetString("onlyPrefs", ""), "p");  // file and SQLite gave the default
  // An apostrophe ends an SQL literal and a double quote ends quoted text, so this pair fails in a
  // store that pastes them in unescaped.
  KvData::SetString("it's", "a \"quoted\" value");
  EXPECT_EQ(KvData::GetString("it's"), "a \"quoted\" value");
  KvData::SetString("n", "12.7");
  // The text is converted on reading: a fraction is cut off, so 12.7 gives 12, and text that is no
  // number gives 0.
  EXPECT_EQ(KvData::GetInt("n"), 12);
  KvData::SetString("n", "abc");
  EXPECT_EQ(KvData::GetInt("n"), 0);
  // A stored JSON text read back as a record; nothing stored gives none.
  KvData::SetString("record", R"({"level": 3, "name": "x"})");
  auto record = KvData::GetString<KvRecord>("record");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->level, 3);
  EXPECT_EQ(record->name, "x");
  EXPECT_EQ(KvData::GetString<KvRecord>("nothing"), nullptr);
  // 7 shares the bits 2 and 4 with the 14 used above, yet a value set under it does not come back.
  KvDataConfig::saveType = 7;
  KvData::SetString("none", "x");
  EXPECT_EQ(KvData::GetString("none", "d"), "d");
  KvDataConfig::saveType = static_cast<int>(KvDataSaveType::NotSave);  // holds the Sql bit, saves nowhere
  KvData::SetString("none", "x");
  // Asks the SQL store directly, since a read through KvData in this mode would not show whether a
  // row had been written.
  EXPECT_FALSE(SqlMgr::Instance().HasKey("none"));
}

TEST_F(Sdk, SqlRowsKeepTheirTypeAcrossAReload) {
  KvData::Open();
  SqlData& store = *SqlMgr::Instance().playerData;
  store.SetValue_String("k", "text");
  // The key stays unique: the int replaces the text row instead of adding a second one.
  store.SetValue_Int("k", 5);  // rewritten with another type
  store.SetValue_Float("f", 1.5f);
  store.SetValue_Float("f", 2.25f);
  KvData::Open();  // closes and reloads
  // Fetched again, because reopening may replace the store object behind the earlier reference.
  SqlData& reloaded = *SqlMgr::Instance().playerData;
  EXPECT_EQ(reloaded.GetValue_Int("k", -1), 5);
  // A value can be read as another type than it was stored with: the int 5 comes back as the text
  // "5".
  EXPECT_EQ(reloaded.GetValue_String("k", ""), "5");
  EXPECT_FLOAT_EQ(reloaded.GetValue_Float("f", 0), 2.25f);
  // Text that is not a plain column name gives an empty result and is not run.
  EXPECT_TRUE(reloaded.SQL_Select("key; DROP TABLE data").empty());
  // Four writes to two keys leave two rows, which also shows that the table survived the call
  // above.
  EXPECT_EQ(reloaded.SQL_Select("key").size(), 2u);

  // The owner's typed accessors; a closed store keeps nothing and answers the defaults.
  SqlMgr& owner = SqlMgr::Instance();
  owner.SetInt("i", 4);
  // Five billion does not fit in 32 bits, so a path that narrows the value would show here.
  owner.SetLong("l", 5000000000);
  owner.SetFloat("x", 0.5f);
  EXPECT_EQ(owner.GetInt("i", 0), 4);
  EXPECT_EQ(owner.GetLong("l", 0), 5000000000);
  EXPECT_FLOAT_EQ(owner.GetFloat("x", 0), 0.5f);
  EXPECT_EQ(owner.GetInt("", 9), 9);
  KvData::Close();
  owner.SetInt("i", 7);
  // Neither the 4 stored before closing nor the 7 written afterwards comes back.
  EXPECT_EQ(owner.GetInt("i", -1), -1);
  EXPECT_FALSE(owner.HasKey("i"));
}

}  // namespace
}  // namespace chalk

namespace chalk {
namespace {

class SdkStart : public test::GameTest {};

TEST_F(SdkStart, TheSdkStartsOnceWhateverCallsItAgain) {
  // Running the game until this window opens carries it through the SDK's start-up, which the rest
  // of the test relies on.
  ASSERT_TRUE(Ok(driver->Until("Window_Start")));
  LSDK* sdk = LSDK::Instance();
  ASSERT_TRUE(sdk && sdk->IsSdkInit);
  const int starts = UserData::GetData().startCount;
  EXPECT_EQ(starts, 1);  // a fresh installation's first start
  // Counting listeners catches a second subscription, which would make each event arrive twice
  // without any other visible sign.
  const std::size_t listeners = L_SDK::EventCenter::Count("PlayVideoName");
  EXPECT_GE(listeners, 1u);
  // A repeated Init must change neither the start count nor the listeners.
  sdk->Init();
  LSDK::GetServerTime();  // seeded already: nothing
  EXPECT_EQ(UserData::GetData().startCount, starts);
  EXPECT_EQ(L_SDK::EventCenter::Count("PlayVideoName"), listeners);
}

}  // namespace
}  // namespace chalk
