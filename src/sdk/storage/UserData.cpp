/*
 * Keeps one shared user profile in memory and saves it as enciphered text. GetData loads it on
 * first use, and the setters change a field and call Save, which builds the file text on the
 * calling thread and queues it. The background thread thus handles only finished strings and never
 * touches the profile itself. Flush blocks until that thread has nothing waiting and nothing in
 * progress.
 */
#include "sdk/storage/UserData.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/JsonFields.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "sdk/corelib/Crypto.h"
#include "sdk/corelib/FileUtil.h"
#include "sdk/corelib/JsonUtil.h"
#include "sdk/corelib/Log.h"

namespace chalk {

namespace {

constexpr const char* kDefaultKey = "Qm4TkaW8vLr2Hc6X";

std::unique_ptr<UserData>& Shared() {
  static std::unique_ptr<UserData> shared;
  return shared;
}

// One background writer: the newest text per path; a write in progress is followed by the newer one.
class Writer {
 public:
  static Writer& Get() {
    static Writer* writer = new Writer();  // lives to the process end; its thread is detached there
    return *writer;
  }
  // There is a single waiting slot, so a text queued before the writer has taken the previous one
  // replaces it. The thread starts with the first call; the check is made under the mutex, so only
  // one is ever started.
  void Queue(const std::string& path, const std::string& text) {
    std::lock_guard lock(mutex_);
    pending_ = {path, text};
    hasPending_ = true;
    if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
    wake_.notify_all();
  }
  void Flush() {
    std::unique_lock lock(mutex_);
    // Both flags are needed: hasPending_ is already false while the taken job is still being
    // written, and busy_ covers that time.
    idle_.wait(lock, [this] { return !hasPending_ && !busy_; });
  }

 private:
  void Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return hasPending_; });
      auto job = std::move(pending_);
      // Both flags change under one lock, so Flush cannot wake between them and take the writer
      // for idle.
      hasPending_ = false;
      busy_ = true;
      // The lock is released during the disk write so that Queue does not wait for it.
      lock.unlock();
      LumoraCore::FileUtil::WriteFileByPath(job.first, job.second);
      lock.lock();
      busy_ = false;
      idle_.notify_all();
    }
  }
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::pair<std::string, std::string> pending_;
  bool hasPending_ = false;
  bool busy_ = false;
  std::thread thread_;
};

// JSON null for texts never set, as the installed files have them.
std::string CompactJson(UserData& data) {
  // The ordered JSON type keeps the fields in the order ToJson wrote them; the plain one would
  // sort them by name.
  nlohmann::ordered_json json = nlohmann::ordered_json::parse(ToJson(data));
  for (const char* key : {"tkId", "idName", "idNumber", "authID", "deviceID", "pgsid", "dvinfo"})
    if (json[key].is_string() && json[key].get<std::string>().empty()) json[key] = nullptr;
  return json.dump();
}

}  // namespace

std::string UserData::FilePath() { return LumoraCore::FileUtil::PersistentPath() + "/lumora/lumora.data"; }
std::string UserData::Key() {
  return platform::Platform::GetSettings().GetText("sdk.userDataKey", kDefaultKey);
}

// An empty path means the standard file. Returns null when there is no text to read.
std::unique_ptr<UserData> UserData::ParseData(const std::string& path) {
  const std::string text = LumoraCore::FileUtil::ReadFileByPath(path.empty() ? FilePath() : path);
  if (text.empty()) return nullptr;
  return LumoraCore::JsonUtil::FromJson<UserData>(text, "UserData", Key());
}

// A profile that cannot be loaded becomes a fresh empty one. A reload replaces the object, so
// references from earlier calls become invalid and tempOrder starts empty.
UserData& UserData::GetData(bool reload) {
  if (!Shared() || reload) {
    auto parsed = ParseData();
    Shared() = parsed ? std::move(parsed) : std::make_unique<UserData>();
  }
  return *Shared();
}

// An empty result means the encryption failed; Save relies on this to leave the existing file
// alone.
std::string UserData::Serialise() {
  auto cipher = crypto::AesEncrypt(CompactJson(*this), Key(), crypto::AesMode::ECB);
  return cipher ? crypto::Base64Encode(*cipher) : std::string();
}

void UserData::Save() {
  if (holdWrites) return;
  const std::string text = Serialise();
  if (text.empty()) {
    Log::w("UserData: cannot encipher the profile (is the key 16, 24 or 32 characters?)");
    return;
  }
  Writer::Get().Queue(FilePath(), text);
}

void UserData::Flush() { Writer::Get().Flush(); }

void UserData::SetTkId(const std::string& value) {
  tkId = value;
  Save();
}
void UserData::SetIDName(const std::string& value) {
  idName = value;
  Save();
}
void UserData::SetIDNumber(const std::string& value) {
  idNumber = value;
  Save();
}
void UserData::AddTotalTime(int num) {
  if (num <= 0) return;
  gameTotalTime += num;
  Save();
}
void UserData::AddStartCount() {
  ++startCount;
  Save();
}
// Can be set once: only a positive type is taken, and only while the stored one is 0.
void UserData::setType(int t) {
  if (t <= 0 || type != 0) return;
  type = t;
  Save();
}
// The first non-empty id stays; later calls change nothing and cause no write.
void UserData::SetDeviceID(const std::string& id) {
  if (!deviceID.empty()) return;
  deviceID = id;
  Save();
}
void UserData::SetPGSID(const std::string& value) {
  if (!pgsid.empty()) return;
  pgsid = value;
  Save();
}
void UserData::SetDvinfo(const std::string& info) {
  dvinfo = info;
  Save();
}
void UserData::AddOrderId(const std::string& orderId) {
  orders.push_back(orderId);
  // Keeps the newest 50 ids: adding a 51st drops the oldest, at the front.
  if (orders.size() > 50) orders.erase(orders.begin());
  Save();
}
// Hands out ids from newest to oldest, each once: with A, B, C stored, calls give C, B, A and then
// an empty text. The ids stay in orders until RemoveOrderId, so those left are offered again in
// the next run.
std::string UserData::GetOrderId() {
  for (auto it = orders.rbegin(); it != orders.rend(); ++it) {
    if (std::find(tempOrder.begin(), tempOrder.end(), *it) != tempOrder.end()) continue;
    tempOrder.push_back(*it);
    return *it;
  }
  return {};
}
void UserData::RemoveOrderId(const std::string& orderId) {
  auto found = std::find(orders.begin(), orders.end(), orderId);
  if (found != orders.end()) orders.erase(found);
  Save();
}

}  // namespace chalk
