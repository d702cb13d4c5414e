#pragma once
// The cloud backup's storage client. Its feature fills it in; the start-up only tells it where its data lives.

#include <string>

namespace chalk {

class CosMgr {
 public:
  static void Init(const std::string& project, const std::string& dataFolder, const std::string& region) {
    project_ = project;
    dataFolder_ = dataFolder;
    region_ = region;
  }
  static const std::string& DataFolder() { return dataFolder_; }

 private:
  static inline std::string project_, dataFolder_, region_;
};

}  // namespace chalk
