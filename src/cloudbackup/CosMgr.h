#pragma once
// The cloud backup's entry: the storage settings chosen at start-up (bucket, storage region, temporary-key
// endpoint, project name, data folder) and the operations on the two kinds of cloud objects, the save
// archive of one user and the user record. Each operation first obtains temporary storage keys from the
// makers' key service and then runs one S3 request (head, get or put, signed with SigV4 and the session
// token) against the object store named by the setting "cos.endpoint". The loading overlay shows while an
// operation runs, for at most 30 s. Failures are reported to analytics as "cos_exc".
//
// The cloud-backup check (asked from the developer menu; the start-up only initialises the manager) sends the
// SDK bus event "cosci" with whether the backup is ready; on a ready check the manager keeps the bucket
// private, and analytics reports it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Enum.h"
#include "sdk/corelib/Singleton.h"

namespace chalk {

CHALK_ENUM(CosRegionType, CN = 0, EN = 1);
// Values 0 to 3 are four other products of the makers; their names are the projects' folders in the store.
CHALK_ENUM(CosProjectName, inkwell = 0, paperkite = 1, moonabacus = 2, tinybell = 3, other = 4);

struct CosArgsConfig {
  std::string region, bucket, url, projectName, dataPath;
};

struct CosArgs {
  enum class Type { Data = 0, CrashLog = 1, User = 2 };

  std::string secretid, secretkey, token;
  std::string region = "ap-chengdu", bucket, url;
  Type type = Type::Data;
  std::string projectName, cosPath;
  int64_t expire_time = 0, start_time = 0;
  std::string savePathDir, savedFileName, updateFilePath;
  std::string unionID, otherStr, err_msg;
  int32_t err_code = 0;
  bool showLoading = true;

  CosArgs();
  CosArgs(const CosArgsConfig& config, Type type);
  static std::string TypeName(Type type);  // "data", "crashlog", "user"
  std::string GetAccessPath() const;
  // The key request's body for upload ("put") or read ("get") rights.
  std::string PutCosBytes(int64_t time) const;
  std::string GetCosBytes(int64_t time) const;
};

class CosRet {
 public:
  int32_t code = 0;
  std::string msg;
  CosRet() = default;
  CosRet(int32_t c, std::string m) : code(c), msg(std::move(m)) {}
  virtual ~CosRet() = default;
  virtual bool IsSuc() const { return code == 0; }
};

class CosHeadRet final : public CosRet {
 public:
  enum class HeadRetType { HasData = 0, NoData = 1, Error = 2 };
  int32_t statusCode = 0, errorCode = 0;
  CosHeadRet() = default;
  CosHeadRet(int32_t status, int32_t error, std::string message);
  HeadRetType Type() const { return _type; }
  bool IsSuc() const override { return code == 0 && _type == HeadRetType::HasData; }

 private:
  HeadRetType _type = HeadRetType::HasData;
};

// A result handed on as the base keeps what it is: callbacks take it by shared pointer.
using CosRetCall = std::function<void(std::shared_ptr<CosRet>)>;
using CosHeadCall = std::function<void(std::shared_ptr<CosHeadRet>)>;

struct CosConst {
  static std::string path();  // "cos_temp" in the persistent data folder
  static std::string downlocalDir();
  static constexpr const char* localFileName = "cosdata.zip";
  static std::string putdataPath();
  static constexpr const char* putdataFileName = "putdata.zip";
  static std::string putlogPath();
  static constexpr const char* putlogFileName = "putlog.zip";
};

class CosTips {
 public:
  static void ShowLoading(const std::string& msg, bool show);
  static void HideLoading();
};

// "cos_exc" with one parameter. The analytics facade connects `sink`; until then events are only counted.
class CosAnalytics {
 public:
  static void CosExc(const std::string& key, const std::string& value);
  static inline void (*sink)(const std::string& event,
                             const std::map<std::string, std::string>& values) = nullptr;
  static inline std::map<std::string, int> sent;  // by key, for the developer screen and tests
  static inline std::string lastValue;
};

struct ObjectRequest;

// The store client's settings: HTTPS, the storage region, the client's own debug log.
struct CosXmlConfig {
  bool isHttps = true;
  std::string region;
  bool debugLog = true;
};

class CosMgr final : public LumoraCore::Singleton<CosMgr> {
 public:
  CosXmlConfig cosXmlConfig;
  CosArgsConfig cosArgsConfig;
  bool isInit = false;

  void Init(CosProjectName projectName, const std::string& dataPath, CosRegionType regionType);
  // The start-up's form, with member names ("other", "CN").
  static void Init(const std::string& project, const std::string& dataFolder, const std::string& region);

  // The cloud-backup check, once per process (later calls send nothing and give the first answer): the
  // SDK bus event kCheckEvent with a bool, true when the manager is started and both the key service and
  // the object store are set. No request is made.
  static constexpr const char* kCheckEvent = "cosci";
  static bool CosCI();
  // The bucket's access control, on a ready check (Init registers it): sets the bucket private with upload
  // keys. A failure is a warning and changes nothing.
  void PutBucketACL();
  // Drops the manager's listeners with it.
  void Dispose() override;

  void HeadData(const std::string& unionID, CosHeadCall headAction, bool showLoading);
  void PutData(const std::string& unionID, CosRetCall putAction, bool showLoading);
  void PutLogData(const std::string& unionID, CosRetCall putAction);
  void GetData(const std::string& unionID, CosRetCall getAction, bool showLoading);
  void PutUser();
  void GetUser(const CosRetCall& getAction);
  void HeadUser(const CosHeadCall& putAction);

  // A store request carrying the record's temporary credentials (made per request; nothing is kept).
  static ObjectRequest GetCosXml(const CosArgs& token, const char* method);

  void AddTimerHideLoading();
  void RemoveHideLoading();
  bool GuardArmed() const { return guard_ != 0; }

  // Settings: buckets, key endpoints and the store.
  static std::string GeneralBucket();
  static std::string Product0Bucket();
  static std::string Product0HongKongBucket();
  static std::string KeyEndpoint(const char* hostSetting, const char* scheme);
  static std::string ChinaKeyEndpoint();

 private:
  uint64_t guard_ = 0, guardCounter_ = 0;
  bool checked_ = false, checkAnswer_ = false;
};

}  // namespace chalk
