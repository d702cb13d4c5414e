#pragma once
// The SDK's user profile: identity, device and analytics ids, total play time, start count and recent order
// ids. Loaded once, kept in memory and written after every change to "lumora/lumora.data": Base64 of
// AES-128-ECB of the compact JSON. The key is the setting "sdk.userDataKey", whose default is the value the
// installed base was written with. The write itself runs on a background writer, so the 5-second play-time
// update never stalls a frame; the latest content always wins and quitting flushes it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace chalk {

class UserData {
 public:
  std::string tkId;
  std::string idName;
  std::string idNumber;
  std::string authID;
  int32_t gameTotalTime = 0;
  int32_t startCount = 0;
  int32_t type = 0;
  std::string deviceID;
  std::string pgsid;
  std::string dvinfo;
  std::vector<std::string> orders;
  FIELDS(tkId, idName, idNumber, authID, gameTotalTime, startCount, type, deviceID, pgsid, dvinfo, orders)

  std::vector<std::string> tempOrder;  // handed out by GetOrderId this run; not stored

  static UserData& GetData(bool reload = false);
  static std::unique_ptr<UserData> ParseData(const std::string& path = {});
  static std::string FilePath();
  static std::string Key();
  // The profile's file text (what Save writes).
  std::string Serialise();
  void Save();
  void SetTkId(const std::string& value);
  void SetIDName(const std::string& value);
  void SetIDNumber(const std::string& value);
  void AddTotalTime(int num);
  void AddStartCount();
  void setType(int t);
  void SetDeviceID(const std::string& deviceid);
  void SetPGSID(const std::string& value);
  void SetDvinfo(const std::string& info);
  void AddOrderId(const std::string& orderId);
  std::string GetOrderId();
  void RemoveOrderId(const std::string& orderId);

  // Waits until every queued write reached the disk (quit, tests).
  static void Flush();
  // Set once a restored data folder waits for the restart: no write may replace the restored profile.
  static inline bool holdWrites = false;
};

}  // namespace chalk
