// Settings files (the file given with --settings) and the stored preferences file: read, then asked for
// values of every kind at paths the case itself names.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzPlatform.h"
#include "platform/desktop/DesktopPreferences.h"

// A case takes two independent routes: parsed in memory as settings, then stored as the
// preferences file and queried through a fresh DesktopPreferences on the file system installed at
// setup. Text that fails to parse as settings still reaches the second route.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  chalk::fuzz::InstallPlatform();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64 * 1024) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (auto settings = chalk::platform::JsonSettings::FromText(text, error)) {
    for (const char* path : {"saves.key_32", "hosts.publisher", "standins", "a.b.c", "", "."}) {
      (void)settings->Has(path);
      (void)settings->GetText(path, "");
      (void)settings->GetInt(path, 0);
      (void)settings->GetNumber(path, 0);
      (void)settings->GetBool(path, false);
      (void)settings->GetTextList(path);
      // Keys found in the case extend the fixed paths: a key x under standins is counted as
      // standins.x.
      for (const auto& key : settings->Keys(path)) (void)settings->Count(std::string(path) + "." + key);
    }
  }
  {
    // An ofstream creates no folders, so this one is made first; later cases find it there.
    std::filesystem::create_directories(chalk::fuzz::DataDir() / ".platform");
    // Truncating drops the previous case's text, and the block's end closes the stream, so the
    // text is flushed before the preferences are built.
    std::ofstream out(chalk::fuzz::DataDir() / chalk::platform::DesktopPreferences::kFile,
                      std::ios::binary | std::ios::trunc);
    out << text;
  }
  chalk::platform::DesktopPreferences preferences(chalk::platform::Platform::GetFileSystem());
  for (const char* key : {"isTapTapCheck", "reqIsCheck", ".platform.uuid", "language"}) {
    (void)preferences.GetInt(key, 0);
    (void)preferences.GetFloat(key, 0);
    (void)preferences.GetText(key, "");
  }
  return 0;
}
