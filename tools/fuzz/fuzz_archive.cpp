// Zip archives: unpacked as a restored backup is (into a folder that is then removed), and opened as a
// content bundle with every entry read. An entry that would land outside the folder must fail the job.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzPlatform.h"
#include "engine/assets/Assets.h"
#include "sdk/files/ZipHelper.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  chalk::fuzz::InstallPlatform();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 256 * 1024) return 0;
  const fs::path root = chalk::fuzz::DataDir() / "archive";
  const fs::path archive = root / "case.zip", target = root / "inner" / "out";
  std::error_code ignored;
  fs::create_directories(root, ignored);
  {
    std::ofstream out(archive, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  chalk::L_SDK::ZipHelper::UnZip(archive.string(), target.string(), [](bool, const std::string&) {});
  // Nothing may have been written beside the target folder.
  for (const auto& entry : fs::recursive_directory_iterator(root, ignored)) {
    const std::string path = entry.path().string();
    if (path == archive.string() || path == (root / "inner").string()) continue;
    if (path.rfind(target.string(), 0) != 0) {
      std::fprintf(stderr, "an entry was written outside the target folder: %s\n", path.c_str());
      std::abort();
    }
  }
  if (auto* bundle = chalk::Assets::Instance().Mount(archive.string(), "fuzz")) {
    for (const std::string& entry : bundle->Entries()) (void)bundle->Read(entry);
    chalk::Assets::Instance().Unmount("fuzz");
  }
  fs::remove_all(root, ignored);
  return 0;
}
