#include "cloudbackup/CosMgr.h"

#include "analytics/AnalyticsGA.h"
#include "cloudbackup/CosToken.h"
#include "cloudbackup/CosTransfers.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "sdk/corelib/FileUtil.h"
#include "sdk/corelib/Log.h"
#include "sdk/events/DelayCallAction.h"
#include "sdk/events/EventCenter.h"
#include "sdk/overlay/LMLoading.h"
#include "sdk/storage/UserData.h"
#include "sdk/tools/Tools.h"

namespace chalk {
namespace {

std::string Setting(const char* path, const char* fallback = "") {
  return platform::Platform::GetSettings().GetText(path, fallback);
}

void NotInit() { Log::i("Cos 还未 初始化!"); }

}  // namespace

// ---- records

CosArgs::CosArgs() : bucket(CosMgr::GeneralBucket()) {}

CosArgs::CosArgs(const CosArgsConfig& config, Type t) : CosArgs() {
  region = config.region;
  bucket = config.bucket;
  url = config.url;
  projectName = config.projectName;
  type = t;
}

std::string CosArgs::TypeName(Type type) {
  switch (type) {
    case Type::Data:
      return "data";
    case Type::CrashLog:
      return "crashlog";
    case Type::User:
      return "user";
  }
  return {};
}

std::string CosArgs::GetAccessPath() const {
  if (type == Type::User) return "user";
  if (unionID.empty()) {
    Log::e("用户唯一标识为空");
    return {};
  }
  std::string path = projectName.empty() ? TypeName(type) + "/" + unionID
                                         : projectName + "/" + TypeName(type) + "/" + unionID;
  if (bucket.find(EnumName(CosProjectName::inkwell)) != std::string::npos && region != "ap-hongkong")
    path = unionID;
  return path;
}

std::string CosArgs::PutCosBytes(int64_t time) const {
  return COSPostData::GetBytes(time, GetAccessPath(), "put", false);
}
std::string CosArgs::GetCosBytes(int64_t time) const {
  return COSPostData::GetBytes(time, GetAccessPath(), "get", false);
}

CosHeadRet::CosHeadRet(int32_t status, int32_t error, std::string message)
    : CosRet(0, std::move(message)), statusCode(status), errorCode(error) {
  if (status == 404) {
    _type = HeadRetType::NoData;
    code = 0;
  } else {
    _type = HeadRetType::Error;
    code = -1;
  }
}

std::string CosConst::path() { return LumoraCore::FileUtil::PersistentPath() + "/cos_temp"; }
std::string CosConst::downlocalDir() { return path() + "/get"; }
std::string CosConst::putdataPath() { return path() + "/put"; }
std::string CosConst::putlogPath() { return path() + "/putlog"; }

void CosTips::ShowLoading(const std::string& msg, bool show) {
  if (show) LMLoading::Show(msg);
}
void CosTips::HideLoading() { LMLoading::Hide(); }

void CosAnalytics::CosExc(const std::string& key, const std::string& value) {
  ++sent[key];
  lastValue = value;
  AnalyticsGA::OnEvent("cos_exc", key, value);
}

// ---- the manager

std::string CosMgr::GeneralBucket() { return Setting("cos.buckets.general", "lumora-general"); }
std::string CosMgr::Product0Bucket() { return Setting("cos.buckets.product0", "inkwell-save"); }
std::string CosMgr::Product0HongKongBucket() {
  return Setting("cos.buckets.product0HongKong", "inkwell-save-hk");
}

std::string CosMgr::KeyEndpoint(const char* hostSetting, const char*) {
  const std::string host = Setting(hostSetting);
  return host.empty() ? std::string() : host + "/cos/tmpkey";
}
std::string CosMgr::ChinaKeyEndpoint() { return KeyEndpoint("hosts.cosKey", "https"); }

void CosMgr::Init(CosProjectName projectName, const std::string& dataPath, CosRegionType regionType) {
  if (isInit) return;
  CosArgsConfig config;
  if (regionType == CosRegionType::EN) {
    config.bucket = Product0HongKongBucket();
    config.region = "ap-hongkong";
    config.url = KeyEndpoint("hosts.cosKeyHongKong", "https");
  } else if (projectName == CosProjectName::inkwell) {
    config.bucket = Product0Bucket();
    config.region = "ap-chengdu";
    config.url = KeyEndpoint("hosts.cosKeyProduct0", "http");
  } else {
    config.bucket = GeneralBucket();
    config.region = "ap-chengdu";
    config.url = ChinaKeyEndpoint();
  }
  config.projectName = EnumName(projectName);
  config.dataPath = dataPath;
  cosArgsConfig = config;
  cosXmlConfig.region = config.region;
  isInit = true;
  L_SDK::EventCenter::AddEvent(this, kCheckEvent, L_SDK::EventAction::Lambda([this](const std::any& ready) {
                                 if (const bool* yes = std::any_cast<bool>(&ready); yes && *yes)
                                   PutBucketACL();
                               }));
}

void CosMgr::Dispose() {
  L_SDK::EventCenter::RemoveEvent(this);
  Singleton::Dispose();
}

bool CosMgr::CosCI() {
  CosMgr& manager = Instance();
  if (manager.checked_) return manager.checkAnswer_;
  manager.checked_ = true;
  manager.checkAnswer_ =
      manager.isInit && !manager.cosArgsConfig.url.empty() && !ObjectStore::Endpoint().empty();
  Log::i(std::string("Cos 检查: ") + (manager.checkAnswer_ ? "可用" : "不可用"));
  L_SDK::EventCenter::SendEvent(kCheckEvent, manager.checkAnswer_);
  return manager.checkAnswer_;
}

void CosMgr::PutBucketACL() {
  if (!isInit) return NotInit();
  auto args = std::make_shared<CosArgs>(cosArgsConfig, CosArgs::Type::User);
  args->unionID = L_SDK::Tools::GetTkID();
  args->showLoading = false;
  const std::string bucket = args->bucket;
  CosPutBucketACL::PutBucketACL(args, [bucket](std::shared_ptr<CosRet> ret) {
    if (ret && ret->IsSuc()) {
      Log::i("存储桶权限已设为私有: " + bucket);
      return;
    }
    Log::w("CosBucketACL", "存储桶权限设置失败 " + bucket + " " + (ret ? ret->msg : std::string()));
  });
}

void CosMgr::Init(const std::string& project, const std::string& dataFolder, const std::string& region) {
  Instance().Init(EnumParse<CosProjectName>(project).value_or(CosProjectName::other), dataFolder,
                  EnumParse<CosRegionType>(region).value_or(CosRegionType::CN));
}

ObjectRequest CosMgr::GetCosXml(const CosArgs& token, const char* method) {
  ObjectRequest request;
  request.method = method;
  request.endpoint = ObjectStore::Endpoint();
  request.bucket = token.bucket;
  request.key = token.cosPath;
  request.region = token.region;
  request.secretId = token.secretid;
  request.secretKey = token.secretkey;
  request.token = token.token;
  return request;
}

void CosMgr::AddTimerHideLoading() {
  const uint64_t armed = ++guardCounter_;
  guard_ = armed;
  if (L_SDK::DelayCallAction* delay = L_SDK::DelayCallAction::Instance())
    delay->DelayStart(30, [armed] {
      if (Instance().guard_ == armed) Instance().RemoveHideLoading();
    });
}

void CosMgr::RemoveHideLoading() {
  CosTips::HideLoading();
  guard_ = 0;
}

namespace {

template <class Result>
std::function<void(std::shared_ptr<Result>)> Wrapped(std::function<void(std::shared_ptr<Result>)> caller) {
  return [caller](std::shared_ptr<Result> result) {
    CosMgr::Instance().RemoveHideLoading();
    if (caller) caller(std::move(result));
  };
}

}  // namespace

void CosMgr::HeadData(const std::string& unionID, CosHeadCall headAction, bool showLoading) {
  if (!isInit) return NotInit();
  auto args = std::make_shared<CosArgs>(cosArgsConfig, CosArgs::Type::Data);
  args->unionID = unionID;
  args->showLoading = showLoading;
  AddTimerHideLoading();
  CosHeadData::Head(args, Wrapped<CosHeadRet>(std::move(headAction)));
}

void CosMgr::PutData(const std::string& unionID, CosRetCall putAction, bool showLoading) {
  if (!isInit) return NotInit();
  auto args = std::make_shared<CosArgs>(cosArgsConfig, CosArgs::Type::Data);
  args->unionID = unionID;
  args->showLoading = showLoading;
  AddTimerHideLoading();
  CosPutData::PutObject(args, Wrapped<CosRet>(std::move(putAction)));
}

void CosMgr::PutLogData(const std::string& unionID, CosRetCall putAction) {
  if (!isInit) return NotInit();
  auto args = std::make_shared<CosArgs>(cosArgsConfig, CosArgs::Type::CrashLog);
  args->unionID = unionID;
  AddTimerHideLoading();
  CosPutData::PutObject(args, Wrapped<CosRet>(std::move(putAction)));
}

void CosMgr::GetData(const std::string& unionID, CosRetCall getAction, bool showLoading) {
  if (!isInit) return NotInit();
  auto args = std::make_shared<CosArgs>(cosArgsConfig, CosArgs::Type::Data);
  args->unionID = unionID;
  args->showLoading = showLoading;
  AddTimerHideLoading();
  CosGetData::GetData(args, Wrapped<CosRet>(std::move(getAction)));
}

namespace {
std::shared_ptr<CosArgs> UserRecord() {
  auto args = std::make_shared<CosArgs>();
  args->type = CosArgs::Type::User;
  args->unionID = L_SDK::Tools::GetTkID();
  args->showLoading = false;
  args->bucket = CosMgr::GeneralBucket();
  args->region = "ap-chengdu";
  args->url = CosMgr::ChinaKeyEndpoint();
  return args;
}
}  // namespace

void CosMgr::PutUser() {
  if (!isInit) return NotInit();
  auto args = UserRecord();
  args->updateFilePath = UserData::FilePath();
  CosPutData::PutObject(args, [](std::shared_ptr<CosRet>) {});
}

void CosMgr::GetUser(const CosRetCall& getAction) {
  if (!isInit) return NotInit();
  auto args = UserRecord();
  Log::i("====TkID:" + args->unionID);
  args->savePathDir = LumoraCore::FileUtil::PersistentPath() + "/lumora";
  args->savedFileName = "lumora.data";
  CosGetData::GetData(args, getAction);
}

void CosMgr::HeadUser(const CosHeadCall& putAction) {
  if (!isInit) {
    NotInit();
    if (putAction) putAction(std::make_shared<CosHeadRet>(-1, -1, "Cos 未初始化"));
    return;
  }
  CosHeadData::Head(UserRecord(), putAction);
}

}  // namespace chalk
