#include "cloudbackup/CosTransfers.h"

#include <filesystem>

#include <fmt/format.h>

#include "cloudbackup/CosToken.h"
#include "engine/threads/JobRunner.h"
#include "engine/threads/MainThreadQueue.h"
#include "sdk/corelib/FileUtil.h"
#include "sdk/corelib/Log.h"
#include "sdk/corelib/MainQueue.h"
#include "sdk/files/ZipHelper.h"
#include "sdk/storage/KvData.h"
#include "sdk/storage/UserData.h"
#include "sdk/tools/Tools.h"

namespace chalk {
namespace {

namespace fs = std::filesystem;

fs::path Persistent() { return fs::path(LumoraCore::FileUtil::PersistentPath()); }

// Copies the folder's contents into `target`; with `deep` false only its top-level files.
void CopyContents(const fs::path& source, const fs::path& target, bool deep) {
  fs::create_directories(target);
  for (const auto& entry : fs::directory_iterator(source)) {
    const fs::path to = target / entry.path().filename();
    if (entry.is_directory()) {
      if (deep)
        fs::copy(entry.path(), to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    } else {
      fs::copy_file(entry.path(), to, fs::copy_options::overwrite_existing);
    }
  }
}

void EmptyFolder(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
}

// Runs the request on a worker and hands the answer to `then` on the main thread.
void Run(ObjectRequest request, const std::function<void(const ObjectAnswer&)>& then) {
  auto shared = std::make_shared<ObjectRequest>(std::move(request));
  SdkJobs().Submit([shared, then](std::stop_token stop) {
    auto answer = std::make_shared<ObjectAnswer>(ObjectStore::Perform(*shared, stop));
    if (stop.stop_requested()) return;
    SdkMainQueue().Post([answer, then] { then(*answer); });
  });
}

ObjectRequest RequestFor(const CosArgs& args, const char* method) { return CosMgr::GetCosXml(args, method); }

std::string ServerText(const ObjectAnswer& answer) {
  return "code:" + answer.errorCode + "  msg:" + answer.message;
}

}  // namespace

// ---- packing

std::string CosZipUtil::StagingFolder(bool isLog) {
  return (isLog ? CosConst::putlogPath() : CosConst::putdataPath()) + "/waitzipfolder";
}

void CosZipUtil::ZipData(const std::function<void(bool)>& onUnZipCallBack, bool isLog) {
  const fs::path staging = StagingFolder(isLog);
  CosMgr& manager = CosMgr::Instance();
  if (!manager.isInit) return;
  const fs::path persistent = Persistent();
  const fs::path source =
      isLog ? persistent / "lumora" / "CrashLog" : fs::path(manager.cosArgsConfig.dataPath);
  std::error_code ec;
  try {
    fs::remove_all(staging, ec);
    if (fs::is_directory(source, ec)) {
      const bool isPersistent = fs::equivalent(source, persistent, ec);
      CopyContents(source, staging, !isPersistent);
    } else if (fs::is_directory(persistent / source, ec)) {
      CopyContents(persistent / source, staging, true);
    } else {
      CopyContents(persistent, staging, false);
    }
  } catch (const std::exception& error) {
    Log::e("CosZipUtil", std::string("copying the data folder failed: ") + error.what());
    fs::remove_all(staging, ec);
    if (onUnZipCallBack) onUnZipCallBack(false);
    return;
  }
  const std::string archive = isLog ? CosConst::putlogPath() + "/" + CosConst::putlogFileName
                                    : CosConst::putdataPath() + "/" + CosConst::putdataFileName;
  L_SDK::ZipHelper::AsyncZip(staging.string(), archive,
                             [staging, archive, onUnZipCallBack](bool success) {
                               std::error_code error;
                               fs::remove_all(staging, error);
                               const auto size = fs::file_size(archive, error);
                               if (!success || error || size > static_cast<uintmax_t>(kMaxArchiveBytes)) {
                                 if (onUnZipCallBack) onUnZipCallBack(false);
                                 return;
                               }
                               TestZipFile(archive, onUnZipCallBack);
                             },
                             {".DS_Store"});
}

void CosZipUtil::TestZipFile(const std::string& zipPath, const std::function<void(bool)>& callBack) {
  const std::string test = CosConst::path() + "/testzip";
  L_SDK::ZipHelper::AsyncUnZip(
      zipPath, test,
      [test, callBack](bool success, const std::string&) {
        std::error_code ec;
        fs::remove_all(test, ec);
        if (callBack) callBack(success);
      },
      "");
}

void CosZipUtil::UnZipData(const std::function<void(bool, const std::string&)>& onUnZipCallBack,
                           bool moveData) {
  const fs::path download = fs::path(CosConst::downlocalDir()) / CosConst::localFileName;
  const fs::path temp = fs::path(CosConst::downlocalDir()) / "temp";
  std::error_code ec;
  fs::remove_all(temp, ec);
  L_SDK::ZipHelper::AsyncUnZip(
      download.string(), temp.string(),
      [temp, moveData, onUnZipCallBack](bool success, const std::string& message) {
        if (!success) {
          if (!message.empty()) CosAnalytics::CosExc("UnZipData", message);
          std::error_code ignored;
          fs::remove_all(temp, ignored);  // an archive refused halfway leaves nothing behind
          if (onUnZipCallBack) onUnZipCallBack(false, message);
          return;
        }
        if (!moveData) {
          if (onUnZipCallBack) onUnZipCallBack(true, "");
          return;
        }
        try {
          const fs::path persistent = Persistent();
          // The key-value store's database is one of the files replaced: close it first.
          SqlMgr::Instance().Clear();
          for (const char* folder : {"data", "db"}) {
            if (!fs::is_directory(temp / folder)) continue;
            const fs::path target = persistent / "lumora" / folder;
            EmptyFolder(target);
            CopyContents(temp / folder, target, true);
          }
          for (const auto& entry : fs::directory_iterator(persistent))
            if (entry.is_regular_file()) fs::remove(entry.path());
          EmptyFolder(persistent / "Backup");
          const std::string kvFolder = KvDataConfig::fileSavePath;
          if (kvFolder.empty()) {
            CopyContents(temp, persistent, true);
          } else {
            const std::string last = kvFolder.substr(kvFolder.find_last_of('/') + 1);
            if (fs::is_directory(temp / last))
              CopyContents(temp / last, kvFolder, true);
            else
              CopyContents(temp, kvFolder, true);
          }
          fs::remove_all(temp);
          SqlMgr::Instance().Init();
          // The profile in memory is the one from before: read the restored one.
          UserData::GetData(true);
        } catch (const std::exception& error) {
          if (onUnZipCallBack) onUnZipCallBack(false, error.what());
          return;
        }
        if (onUnZipCallBack) onUnZipCallBack(true, "");
      },
      "");
}

// ---- requests

void CosHeadData::Head(std::shared_ptr<CosArgs> args, const CosHeadCall& headAction) {
  CosToken::GetToken(args, "", [headAction](std::shared_ptr<CosArgs> token) {
    if (!token) {
      auto failed = std::make_shared<CosHeadRet>(0, -1, "GetToken fail");
      if (headAction) headAction(failed);
      return;
    }
    CosTips::ShowLoading("", token->showLoading);
    Run(RequestFor(*token, "HEAD"), [headAction](const ObjectAnswer& answer) {
      std::shared_ptr<CosHeadRet> result;
      if (answer.Success()) {
        result = std::make_shared<CosHeadRet>();
      } else if (answer.clientError) {
        const std::string text = fmt::format("code:{0}  msg:{1}", answer.clientCode, answer.clientMessage);
        Log::e("Head Error clientEx", text);
        CosAnalytics::CosExc("CosHead", text);
        result = std::make_shared<CosHeadRet>(0, answer.clientCode, answer.clientMessage);
      } else if (answer.ServerError()) {
        const std::string text = ServerText(answer);
        if (answer.status == 404) {
          Log::i("未查询到数据");
        } else {
          Log::e("Head Error serverEx", text);
          CosAnalytics::CosExc("CosHead", text);
        }
        result = std::make_shared<CosHeadRet>(static_cast<int32_t>(answer.status), 0, answer.message);
      } else {
        result = std::make_shared<CosHeadRet>(static_cast<int32_t>(answer.status), 0, answer.httpMessage);
      }
      if (headAction) headAction(result);
    });
  });
}

int32_t CosGetData::ErrorCodeOf(const std::string& errorCode, long status) {
  std::string text = errorCode;
  if (std::count(text.begin(), text.end(), '.') == 1) text = text.substr(0, text.find('.'));
  bool number = !text.empty();
  for (size_t i = 0; i < text.size(); ++i)
    if (!(std::isdigit(static_cast<unsigned char>(text[i])) || (i == 0 && text[i] == '-' && text.size() > 1)))
      number = false;
  if (number && text.size() < 10) {
    const int32_t value = std::stoi(text);
    if (value != -1) return value;
  }
  return static_cast<int32_t>(status);
}

void CosGetData::GetData(std::shared_ptr<CosArgs> args, const CosRetCall& getAction) {
  CosToken::GetToken(args, "", [getAction](std::shared_ptr<CosArgs> token) {
    if (!token) {
      if (getAction) getAction(std::make_shared<CosRet>(-1, "GetToken fail"));
      return;
    }
    CosTips::ShowLoading("", token->showLoading);
    ObjectRequest request = RequestFor(*token, "GET");
    const std::string folder = token->savePathDir.empty() ? CosConst::downlocalDir() : token->savePathDir;
    const std::string file = token->savedFileName.empty() ? CosConst::localFileName : token->savedFileName;
    request.downloadPath = folder + "/" + file;
    Run(request, [getAction](const ObjectAnswer& answer) {
      std::shared_ptr<CosRet> result;
      if (answer.Success()) {
        result = std::make_shared<CosRet>(0, "");
      } else if (answer.clientError) {
        CosAnalytics::CosExc("CosGet",
                             fmt::format("code:{0}  msg:{1}", answer.clientCode, answer.clientMessage));
        result = std::make_shared<CosRet>(-1, answer.clientMessage);
      } else if (answer.ServerError()) {
        CosAnalytics::CosExc("CosGet", ServerText(answer));
        result = std::make_shared<CosRet>(ErrorCodeOf(answer.errorCode, answer.status), answer.message);
      } else {
        result = std::make_shared<CosRet>(static_cast<int32_t>(answer.status), answer.httpMessage);
      }
      if (getAction) getAction(result);
    });
  });
}

void CosPutData::PutObject(std::shared_ptr<CosArgs> args, const CosRetCall& putAction) {
  if (args->type == CosArgs::Type::User && !fs::exists(args->updateFilePath)) {
    UserData& profile = UserData::GetData();
    profile.SetTkId(L_SDK::Tools::GetTkID());
    profile.Save();
    UserData::Flush();
  }
  CosToken::GetToken(args, "put", [putAction](std::shared_ptr<CosArgs> token) {
    if (!token) {
      if (putAction) putAction(std::make_shared<CosRet>(-1, "GetToken fail"));
      return;
    }
    CosTips::ShowLoading("", token->showLoading);
    auto bytes = LumoraCore::FileUtil::ReadFileByPathToByte(token->updateFilePath);
    if (!bytes) {
      Log::e("CosPutData Data is NULL");
      SdkMainQueue().Post([putAction] {
        if (putAction) putAction(std::make_shared<CosRet>(-1, "CosPutData Data is NULL"));
      });
      return;
    }
    ObjectRequest request = RequestFor(*token, "PUT");
    request.body = std::move(*bytes);
    Run(request, [putAction](const ObjectAnswer& answer) {
      std::shared_ptr<CosRet> result;
      if (answer.Success()) {
        result = std::make_shared<CosRet>(0, "");
      } else if (answer.clientError) {
        const std::string text = fmt::format("code:{0}  msg:{1}", answer.clientCode, answer.clientMessage);
        Log::e("CosPutData Error clientEx", text);
        CosAnalytics::CosExc("CosPut", text);
        result = std::make_shared<CosRet>(answer.clientCode, answer.clientMessage);
      } else if (answer.ServerError()) {
        const std::string text = ServerText(answer);
        Log::e("CosPutData Error serverEx", text);
        CosAnalytics::CosExc("CosPut", text);
        result = std::make_shared<CosRet>(static_cast<int32_t>(answer.status), answer.message);
      } else {
        result = std::make_shared<CosHeadRet>(static_cast<int32_t>(answer.status), 0, answer.httpMessage);
      }
      if (putAction) putAction(result);
    });
  });
}

void CosPutBucketACL::PutBucketACL(std::shared_ptr<CosArgs> args, const CosRetCall& aclAction) {
  CosToken::GetToken(args, "put", [aclAction](std::shared_ptr<CosArgs> token) {
    if (!token) {
      if (aclAction) aclAction(std::make_shared<CosRet>(-1, "GetToken fail"));
      return;
    }
    ObjectRequest request = RequestFor(*token, "PUT");
    request.key.clear();  // the bucket itself
    request.subresource = "acl";
    request.headers = {"x-amz-acl: private", "Content-Type: application/xml"};
    Run(request, [aclAction](const ObjectAnswer& answer) {
      std::shared_ptr<CosRet> result;
      if (answer.Success())
        result = std::make_shared<CosRet>(0, "");
      else if (answer.clientError)
        result = std::make_shared<CosRet>(
            answer.clientCode, fmt::format("code:{0}  msg:{1}", answer.clientCode, answer.clientMessage));
      else
        result = std::make_shared<CosRet>(static_cast<int32_t>(answer.status), ServerText(answer));
      if (aclAction) aclAction(result);
    });
  });
}

}  // namespace chalk
