// Save files: each case is read as the stored text of every save document (Base64 of the cipher, through
// the loader's own read) and as the deciphered JSON of every document; what reads is written back, as the
// next save would. A damaged file must read as damaged, never crash.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzPlatform.h"
#include "core/saves/DailyDatas.h"
#include "core/saves/FeatureStates.h"
#include "core/saves/GameSettings.h"
#include "core/saves/LocalDataManager.h"
#include "core/saves/PlayState.h"
#include "core/saves/PlayerData.h"
#include "progression/achieve/AchieveState.h"
#include "progression/redpoint/RedPointData.h"
#include "progression/sign/SignDataRecord.h"

namespace {

template <class T>
void ReadAs(const std::string& stored) {
  using chalk::LocalDataManager;
  const std::string path = LocalDataManager::GetFileLocalPath(T::kClassName);
  {
    std::ofstream out(chalk::fuzz::DataDir() / path, std::ios::binary | std::ios::trunc);
    out << stored;
  }
  T fromFile;
  std::string text, deciphered;
  if (LocalDataManager::ReadDocument(path, chalk::FieldedRef(fromFile), text, deciphered))
    (void)chalk::ToJson(fromFile);
  T fromJson;
  if (chalk::FromJson(stored, fromJson)) (void)chalk::ToJson(fromJson);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  chalk::fuzz::InstallPlatform();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64 * 1024) return 0;
  const std::string stored(reinterpret_cast<const char*>(data), size);
  ReadAs<chalk::GameSettings>(stored);
  ReadAs<chalk::PlayerData>(stored);
  ReadAs<chalk::PlayState>(stored);
  ReadAs<chalk::SignDataRecord>(stored);
  ReadAs<chalk::RedPointData>(stored);
  ReadAs<chalk::AchieveState>(stored);
  ReadAs<chalk::AdPlayDatas>(stored);
  ReadAs<chalk::DailyDatas>(stored);
  return 0;
}
