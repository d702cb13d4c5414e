// The cloud backup over real sockets: temporary keys from the key service, the S3 store that checks every
// signature and session token, packing and restoring the data folder, and the local archives.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "account/AccountFixture.h"
#include "analytics/AnalyticsGA.h"
#include "cloudbackup/ArchiveUtil.h"
#include "cloudbackup/CosMgr.h"
#include "cloudbackup/CosToken.h"
#include "cloudbackup/CosTransfers.h"
#include "core/saves/LocalDataManager.h"
#include "sdk/bridge/AndroidJavaClassMgr.h"
#include "sdk/corelib/FileUtil.h"
#include "sdk/events/EventCenter.h"
#include "sdk/storage/KvData.h"
#include "sdk/storage/UserData.h"
#include "support/LogGuard.h"
#include "support/ZipFile.h"

namespace chalk {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A PUT to the store, signed with keys it never granted.
ObjectRequest Forged(const std::string& bucket) {
  ObjectRequest forged;
  forged.method = "PUT";
  forged.endpoint = ObjectStore::Endpoint();
  forged.bucket = bucket;
  forged.region = "ap-chengdu";
  forged.secretId = "AKIDforged";
  forged.secretKey = "nope";
  return forged;
}

class CloudBackup : public test::AccountFixture {
 protected:
  void SetUp() override {
    test::AccountFixture::SetUp();
    CosMgr::Init("other", DataPath("lumora"), "CN");
  }
  template <class R>
  std::shared_ptr<R> Await(std::function<void(std::function<void(std::shared_ptr<R>)>)> start) {
    std::shared_ptr<R> got;
    bool called = false;
    start([&](std::shared_ptr<R> result) {
      got = std::move(result);
      called = true;
    });
    EXPECT_TRUE(Pump([&] { return called; }));
    return got;
  }
  // The zip service announces each job at warning level.
  static void ExpectZipJobs() { test::ExpectLog("开始异步"); }
  bool Zip(bool isLog = false) {
    std::optional<bool> result;
    CosZipUtil::ZipData([&](bool ok) { result = ok; }, isLog);
    EXPECT_TRUE(Pump([&] { return result.has_value(); }));
    return result.value_or(false);
  }
  std::pair<bool, std::string> Unzip(bool move) {
    std::optional<std::pair<bool, std::string>> result;
    CosZipUtil::UnZipData([&](bool ok, const std::string& message) { result = {ok, message}; }, move);
    EXPECT_TRUE(Pump([&] { return result.has_value(); }));
    return result.value_or(std::pair{false, std::string("no answer")});
  }
  static constexpr const char* kUser = "5f1e2d3c4b5a69788796a5b4c3d2e1f0";
};

TEST_F(CloudBackup, PackUploadCheckDownloadAndRestoreRoundTrip) {
  ExpectZipJobs();
  Write(DataPath("lumora/data/progress.txt"), "level 12");
  Write(DataPath("lumora/db/kv.txt"), "store");
  Write(DataPath("lumora/notes.txt"), "loose in lumora");
  ASSERT_TRUE(Zip());
  const std::string archive = Read(CosConst::putdataPath() + "/putdata.zip");
  ASSERT_FALSE(archive.empty());
  EXPECT_FALSE(fs::exists(CosZipUtil::StagingFolder(false))) << "the staging folder goes";

  auto put = Await<CosRet>([&](auto done) { CosMgr::Instance().PutData(kUser, done, true); });
  ASSERT_TRUE(put);
  EXPECT_TRUE(put->IsSuc()) << put->code << " " << put->msg;
  EXPECT_EQ(server->StoredObject("lumora-general", std::string("other/data/") + kUser + "/clouddata.zip"),
            archive);
  EXPECT_FALSE(CosMgr::Instance().GuardArmed()) << "the answer hides the overlay and its guard";

  auto head = Await<CosHeadRet>([&](auto done) { CosMgr::Instance().HeadData(kUser, done, true); });
  ASSERT_TRUE(head);
  EXPECT_TRUE(head->IsSuc());
  auto none = Await<CosHeadRet>([&](auto done) { CosMgr::Instance().HeadData("another", done, false); });
  ASSERT_TRUE(none);
  EXPECT_EQ(none->Type(), CosHeadRet::HeadRetType::NoData);
  EXPECT_EQ(none->code, 0);
  EXPECT_FALSE(none->IsSuc());
  // A head result handed on as the base keeps what it is.
  std::shared_ptr<CosRet> asBase = none;
  EXPECT_FALSE(asBase->IsSuc());

  // The player carries on; then the cloud copy comes back over the data folder.
  Write(DataPath("lumora/data/progress.txt"), "level 30");
  Write(DataPath("loose.txt"), "a loose file of the data folder");
  Write(DataPath("Backup/old.bak"), "old");
  auto get = Await<CosRet>([&](auto done) { CosMgr::Instance().GetData(kUser, done, true); });
  ASSERT_TRUE(get);
  EXPECT_TRUE(get->IsSuc()) << get->code << " " << get->msg;
  EXPECT_EQ(Read(CosConst::downlocalDir() + "/cosdata.zip"), archive);
  EXPECT_FALSE(fs::exists(CosConst::downlocalDir() + "/cosdata.zip.part"));
  auto [restored, message] = Unzip(true);
  EXPECT_TRUE(restored) << message;
  EXPECT_EQ(Read(DataPath("lumora/data/progress.txt")), "level 12");
  EXPECT_FALSE(fs::exists(DataPath("loose.txt")));
  EXPECT_TRUE(fs::is_empty(DataPath("Backup")));
  EXPECT_FALSE(fs::exists(CosConst::downlocalDir() + "/temp"));
  EXPECT_EQ(server->StoreRefusals(), 0) << "every signature and token checked out";
}

TEST_F(CloudBackup, TheStoreRefusesForgedKeysAndAnswersAreReportedAsTheirKind) {
  ObjectRequest forged = Forged("lumora-general");
  forged.key = "other/data/x/clouddata.zip";
  forged.token = "nope";
  forged.body = "bytes";
  ObjectAnswer answer = ObjectStore::Perform(forged, {});
  EXPECT_EQ(answer.status, 403);
  EXPECT_EQ(answer.errorCode, "InvalidAccessKeyId");
  EXPECT_EQ(server->StoreRefusals(), 1);

  // Keys granted for reading one user's path do not upload, nor reach another user's.
  auto args = std::make_shared<CosArgs>(CosMgr::Instance().cosArgsConfig, CosArgs::Type::Data);
  args->unionID = kUser;
  args->showLoading = false;
  std::shared_ptr<CosArgs> token;
  bool called = false;
  CosToken::GetToken(args, "", [&](std::shared_ptr<CosArgs> filled) {
    token = filled;
    called = true;
  });
  ASSERT_TRUE(Pump([&] { return called; }));
  ASSERT_TRUE(token);
  ObjectRequest upload{"PUT",
                       ObjectStore::Endpoint(),
                       token->bucket,
                       token->cosPath,
                       token->region,
                       token->secretid,
                       token->secretkey,
                       token->token,
                       "bytes",
                       "",
                       30};
  EXPECT_EQ(ObjectStore::Perform(upload, {}).status, 403);
  ObjectRequest other = upload;
  other.method = "HEAD";
  other.key = "other/data/someone-else/clouddata.zip";
  EXPECT_EQ(ObjectStore::Perform(other, {}).status, 403);

  struct Case {
    const char* code;
    long status;
    int32_t expected;
  } cases[] = {
      {"NoSuchKey", 404, 404}, {"-1", 500, 500}, {"4031.2", 403, 4031}, {"1.2.3", 403, 403}, {"77", 400, 77}};
  for (const Case& c : cases) EXPECT_EQ(CosGetData::ErrorCodeOf(c.code, c.status), c.expected) << c.code;
}

TEST_F(CloudBackup, TheCredentialCarriesTheTimeAndThePathUnderTheSharedKey) {
  CosArgs args(CosMgr::Instance().cosArgsConfig, CosArgs::Type::Data);
  args.unionID = "u1";
  EXPECT_EQ(args.GetAccessPath(), "other/data/u1");
  auto body = nlohmann::json::parse(COSPostData::GetBytes(1700000123, args.GetAccessPath(), "put", false));
  EXPECT_EQ(body["action"], "put");
  EXPECT_EQ(COSPostData::AesDecrypt_ECB(body["credential"], server->CredentialKey()),
            "lumora:1700000123:other/data/u1");
  CosArgs user;
  user.type = CosArgs::Type::User;
  EXPECT_EQ(user.GetAccessPath(), "user");
  CosArgs product0;
  product0.bucket = "inkwell-save";
  product0.unionID = "u2";
  product0.projectName = "inkwell";
  EXPECT_EQ(product0.GetAccessPath(), "u2") << "the product's own bucket keeps bare user ids";
  product0.region = "ap-hongkong";
  EXPECT_EQ(product0.GetAccessPath(), "inkwell/data/u2");
}

TEST_F(CloudBackup, NoTimeMeansNoKeysAndTheOperationSaysSo) {
  Reinstall(R"({"hosts": {"cosTime": "http://127.0.0.1:1/"}})");
  test::ExpectLog("get time fail");
  test::ExpectLog("CosTimeError");
  test::ExpectLog("Couldn't connect");
  CosAnalytics::sent.clear();
  auto put = Await<CosRet>([&](auto done) { CosMgr::Instance().PutData(kUser, done, false); });
  ASSERT_TRUE(put);
  EXPECT_EQ(put->code, -1);
  EXPECT_EQ(put->msg, "GetToken fail");
  EXPECT_EQ(CosAnalytics::sent["CosTimeError"], 1);
  EXPECT_EQ(server->Requests("/cos/tmpkey"), 0);
  auto head = Await<CosHeadRet>([&](auto done) { CosMgr::Instance().HeadData(kUser, done, false); });
  EXPECT_EQ(head->Type(), CosHeadRet::HeadRetType::Error);
  EXPECT_EQ(head->code, -1);
}

TEST_F(CloudBackup, AnUploadOfAMissingArchiveSendsNothing) {
  test::ExpectLog("CosPutData Data is NULL");
  auto put = Await<CosRet>([&](auto done) { CosMgr::Instance().PutData(kUser, done, false); });
  ASSERT_TRUE(put);
  EXPECT_EQ(put->code, -1);
  EXPECT_EQ(put->msg, "CosPutData Data is NULL");
  EXPECT_EQ(server->Requests(std::string("/s3/lumora-general/other/data/") + kUser + "/clouddata.zip"), 0);
}

TEST_F(CloudBackup, ADownloadedArchiveWhoseNamesClimbOutIsRefusedAndChangesNothing) {
  ExpectZipJobs();
  test::ExpectLog("解压错误");
  Write(DataPath("lumora/data/progress.txt"), "mine");
  ASSERT_TRUE(test::WriteZip(CosConst::downlocalDir() + "/cosdata.zip",
                             {{"data/progress.txt", "theirs"}, {"../../escaped.txt", "x"}}));
  auto [ok, message] = Unzip(true);
  EXPECT_FALSE(ok);
  EXPECT_NE(message.find("outside"), std::string::npos) << message;
  EXPECT_EQ(Read(DataPath("lumora/data/progress.txt")), "mine");
  EXPECT_FALSE(fs::exists(DataPath("escaped.txt")));
  EXPECT_FALSE(fs::exists(dir.Path().parent_path() / "escaped.txt"));
  EXPECT_EQ(CosAnalytics::sent["UnZipData"], 1);
}

// ---- local archives

class LocalArchives : public CloudBackup {
 protected:
  void SetUp() override {
    CloudBackup::SetUp();
    ExpectZipJobs();
    ArchiveUtil::exitGame = [] { ++exits; };
    exits = 0;
  }
  bool Bak(const std::string& name) {
    std::optional<bool> result;
    ArchiveUtil::BakArchiv(name, [&](bool ok) { result = ok; });
    EXPECT_TRUE(Pump([&] { return result.has_value(); }));
    return result.value_or(false);
  }
  bool Recover(const std::string& path) {
    std::optional<bool> result;
    ArchiveUtil::RecoverArchiv(path, [&](bool ok) { result = ok; });
    EXPECT_TRUE(Pump([&] { return result.has_value(); }));
    return result.value_or(false);
  }
  static inline int exits = 0;
};

TEST_F(LocalArchives, ATypedNameCannotChooseAFolderOrSplitTheList) {
  Write(DataPath("lumora/lumora.data"), "profile");
  ASSERT_TRUE(Bak("../week,1\\a/b"));
  EXPECT_TRUE(fs::exists(DataPath("zip/.._week_1_a_b.zip")));
  auto list = ArchiveUtil::GetArchivList();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(fs::path(list[0]).filename(), ".._week_1_a_b.zip");
  EXPECT_EQ(ArchiveUtil::ArchiveName(""), ArchiveUtil::NowName());
  EXPECT_EQ(ArchiveUtil::NowName(), "2023-11-14-22-13-20");
}

TEST_F(LocalArchives, AFailedZipIsNoBackup) {
  test::ExpectLog("no archive was made");
  test::ExpectLog("cannot create");
  // A folder already stands where the archive would go.
  fs::create_directories(DataPath("zip/blocked.zip"));
  EXPECT_FALSE(Bak("blocked"));
  EXPECT_TRUE(ArchiveUtil::GetArchivList().empty()) << "the plugin never heard of it";
}

TEST_F(LocalArchives, ARestoreReplacesTheDataAndNothingWritesOverItBeforeTheQuit) {
  UserData snapshot;
  snapshot.idName = "snapshot";
  const std::string profile = snapshot.Serialise();
  Write(DataPath("lumora/lumora.data"), profile);
  Write(DataPath("Local/PlayerData.data"), "saves of the snapshot");
  ASSERT_TRUE(Bak("before"));
  UserData::GetData(true).SetIDName("later");
  UserData::Flush();
  Write(DataPath("lumora/extra.txt"), "made later");
  Write(DataPath("Local/PlayerData.data"), "saves later");
  KvDataConfig::saveType = static_cast<int>(KvDataSaveType::NotSave);
  ASSERT_TRUE(Recover(ArchiveUtil::GetArchivList().at(0)));
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(Read(DataPath("lumora/lumora.data")), profile);
  EXPECT_FALSE(fs::exists(DataPath("lumora/extra.txt")));
  EXPECT_EQ(Read(DataPath("Local/PlayerData.data")), "saves of the snapshot");
  EXPECT_FALSE(fs::exists(DataPath("zip/restore-staging")));
  // The profile's writer and the save documents hold still until the app is gone.
  UserData::GetData().SetIDName("someone");
  UserData::Flush();
  EXPECT_EQ(Read(DataPath("lumora/lumora.data")), profile);
  EXPECT_TRUE(LocalDataManager::RefuseSave);
  EXPECT_EQ(KvDataConfig::saveType, static_cast<int>(KvDataSaveType::NotSave));
}

TEST_F(LocalArchives, ABadArchiveLeavesTheDataFolderAsItWasAndTheStoreWritingAgain) {
  test::ExpectLog("存档解压失败");
  test::ExpectLog("解压错误");
  Write(DataPath("lumora/lumora.data"), "profile");
  ASSERT_TRUE(test::WriteZip(DataPath("zip/evil.zip"),
                             {{"lumora/lumora.data", "replaced"}, {"../outside.txt", "x"}}));
  KvDataConfig::saveType = static_cast<int>(KvDataSaveType::NotSave);
  EXPECT_FALSE(Recover(DataPath("zip/evil.zip")));
  EXPECT_EQ(exits, 0);
  EXPECT_EQ(Read(DataPath("lumora/lumora.data")), "profile");
  EXPECT_FALSE(fs::exists(dir.Path().parent_path() / "outside.txt"));
  EXPECT_EQ(KvDataConfig::saveType, static_cast<int>(KvDataSaveType::Default));
  EXPECT_FALSE(UserData::holdWrites);
}

// ---- the cloud-backup check

// The analytics back end's view of the events, with their one value.
class Recorder final : public IAnalytics {
 public:
  void Init() override {}
  void OnEvent(const std::string&) override {}
  void OnEvent(const std::string& id, const std::string& value) override { events.emplace_back(id, value); }
  void OnEvent(const std::string&, const AnalyticsParams&) override {}
  std::vector<std::pair<std::string, std::string>> events;
};

class CloudBackupCheck : public CloudBackup {
 protected:
  void SetUp() override {
    CloudBackup::SetUp();
    AnalyticsGA::RegisterAnalytics(recorder);
    NativeCallBack::CreateReceiver();  // as the SDK's start: the analytics plugins report to it
    AnalyzeInit::Init();
    L_SDK::EventCenter::AddEvent(&heard, CosMgr::kCheckEvent,
                                 L_SDK::EventAction::Lambda([this](const std::any& ready) {
                                   heard.push_back(std::any_cast<bool>(ready));
                                 }));
  }
  void TearDown() override {
    L_SDK::EventCenter::RemoveEvent(&heard);
    CloudBackup::TearDown();
  }
  // Two checks, as a second start would ask: the event goes out once and both give the first answer.
  void CheckTwice(bool expected) {
    EXPECT_EQ(CosMgr::CosCI(), expected);
    EXPECT_EQ(CosMgr::CosCI(), expected);
    EXPECT_EQ(heard, std::vector<bool>{expected});
    using Event = std::pair<std::string, std::string>;
    EXPECT_EQ(recorder->events, std::vector<Event>{Event("cosci", expected ? "1" : "0")});
  }
  bool Logged(const std::string& fragment) {
    for (const auto& line : test::LoggedProblems())
      if (line.find(fragment) != std::string::npos) return true;
    return false;
  }
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
  std::vector<bool> heard;
};

TEST_F(CloudBackupCheck, AReadyBackupSaysSoOnceAndKeepsItsBucketPrivateWithSignedUploadKeys) {
  CheckTwice(true);
  ASSERT_TRUE(Pump([&] { return server->BucketAcl("lumora-general").has_value(); }));
  EXPECT_EQ(server->BucketAcl("lumora-general"), "private");
  EXPECT_EQ(server->Requests("/s3/lumora-general/"), 1);
  EXPECT_EQ(server->Requests("/cos/tmpkey"), 1);
  EXPECT_EQ(server->StoreRefusals(), 0) << "signed with the granted keys and session token";
  EXPECT_FALSE(CosMgr::Instance().GuardArmed()) << "no overlay for a step of the start";

  // The store takes the access control only from signed requests.
  ObjectRequest forged = Forged("lumora-other");
  forged.subresource = "acl";
  forged.headers = {"x-amz-acl: public-read"};
  EXPECT_EQ(ObjectStore::Perform(forged, {}).status, 403);
  EXPECT_FALSE(server->BucketAcl("lumora-other"));
}

TEST_F(CloudBackupCheck, WithoutAnObjectStoreTheCheckSaysNoAndNothingIsAsked) {
  Reinstall(R"({"cos": {"endpoint": ""}})");
  CheckTwice(false);
  Frames(30);
  SdkMainQueue().Drain();
  EXPECT_EQ(server->Requests("/cos/tmpkey"), 0);
  EXPECT_EQ(server->Requests("/s3/lumora-general/"), 0);
  EXPECT_FALSE(server->BucketAcl("lumora-general"));
}

TEST_F(CloudBackupCheck, ARefusedAccessControlIsOnlyAWarning) {
  Reinstall(R"({"cos": {"endpoint": ")" + Url("/fail/s3") + R"("}})");
  test::ExpectLog("存储桶权限设置失败 lumora-general code:InternalError");
  CosAnalytics::sent.clear();
  CheckTwice(true);
  ASSERT_TRUE(Pump([&] { return Logged("存储桶权限设置失败"); }));
  EXPECT_EQ(server->Requests("/fail/s3/lumora-general/"), 1);
  EXPECT_FALSE(server->BucketAcl("lumora-general"));
  EXPECT_TRUE(CosAnalytics::sent.empty()) << "no failure report";
  EXPECT_EQ(recorder->events.size(), 1u) << "analytics keeps the check's answer";
  EXPECT_TRUE(CosMgr::Instance().isInit);
  EXPECT_TRUE(CosMgr::CosCI());
  EXPECT_FALSE(CosMgr::Instance().GuardArmed());
}

class CloudBackupStart : public test::SdkFixture {};

TEST_F(CloudBackupStart, BeforeInitOnlyTheUserHeadAnswersAndInitKeepsTheFirstConfiguration) {
  std::shared_ptr<CosHeadRet> head;
  CosMgr::Instance().HeadUser([&](std::shared_ptr<CosHeadRet> result) { head = result; });
  ASSERT_TRUE(head);
  EXPECT_EQ(head->Type(), CosHeadRet::HeadRetType::Error);
  EXPECT_EQ(head->code, -1);
  EXPECT_EQ(head->msg, "Cos 未初始化");
  bool called = false;
  CosMgr::Instance().PutData(
      "u", [&](std::shared_ptr<CosRet>) { called = true; }, false);
  EXPECT_FALSE(called);
  CosMgr::Instance().Init(CosProjectName::other, "lumora", CosRegionType::EN);
  CosMgr::Instance().Init(CosProjectName::inkwell, "other", CosRegionType::CN);
  EXPECT_EQ(CosMgr::Instance().cosArgsConfig.region, "ap-hongkong");
  EXPECT_EQ(CosMgr::Instance().cosArgsConfig.projectName, "other");
  EXPECT_EQ(CosMgr::Instance().cosArgsConfig.dataPath, "lumora");
}

TEST_F(CloudBackupStart, BeforeInitTheCheckSaysNo) {
  std::vector<bool> heard;
  L_SDK::EventCenter::AddEvent(&heard, CosMgr::kCheckEvent,
                               L_SDK::EventAction::Lambda([&](const std::any& ready) {
                                 heard.push_back(std::any_cast<bool>(ready));
                               }));
  EXPECT_FALSE(CosMgr::CosCI());
  EXPECT_EQ(heard, std::vector<bool>{false});
  L_SDK::EventCenter::RemoveEvent(&heard);
}

TEST(ArchiveNames, PlayTimesReadAsTheLargestTwoUnits) {
  EXPECT_EQ(ArchiveUtil::DurationText(86400 + 3600 + 60), "1天1时");
  EXPECT_EQ(ArchiveUtil::DurationText(3600 * 5 + 60 * 7), "5时7分");
  EXPECT_EQ(ArchiveUtil::DurationText(61), "1分1秒");
  EXPECT_EQ(ArchiveUtil::DurationText(59), "59秒");
}

}  // namespace
}  // namespace chalk
