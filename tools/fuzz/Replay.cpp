// Runs a fuzz target over its kept cases, for builds without the fuzzing engine: each argument is a case
// file or a folder of them. Fails when there is no case at all, so a mistyped folder does not pass.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  std::vector<fs::path> cases;
  for (int i = 1; i < argc; ++i) {
    fs::path path(argv[i]);
    if (fs::is_directory(path)) {
      for (const auto& entry : fs::recursive_directory_iterator(path))
        if (entry.is_regular_file()) cases.push_back(entry.path());
    } else if (fs::is_regular_file(path)) {
      cases.push_back(path);
    } else {
      std::fprintf(stderr, "no case file or folder %s\n", argv[i]);
      return 2;
    }
  }
  if (cases.empty()) {
    std::fprintf(stderr, "no cases to replay\n");
    return 2;
  }
  for (const auto& path : cases) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  }
  std::printf("%zu cases replayed\n", cases.size());
  return 0;
}
