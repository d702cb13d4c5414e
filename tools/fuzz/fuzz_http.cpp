// Answers of the web services: the time answers in each of their forms and the version information. The
// first byte of a case chooses the reader, the rest is the answer's body.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzPlatform.h"
#include "devtools/version/CheckVersion.h"
#include "sdk/clock/ServerTime.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  chalk::fuzz::InstallPlatform();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 64 * 1024) return 0;
  const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
  static const char* const kKinds[] = {"text|http://127.0.0.1/time", "xml|http://127.0.0.1/time",
                                       "shop|http://127.0.0.1/time", "publisher|http://127.0.0.1/time"};
  const unsigned choice = data[0] % 5;
  if (choice < 4)
    (void)chalk::TimeAnswers::Parse(kKinds[choice], body);
  else
    (void)chalk::Lumora::CheckVersion::GetCurVersionInfo(body);
  return 0;
}
