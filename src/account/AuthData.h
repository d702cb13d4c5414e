#pragma once
// The account's agreement record. The start-up records the privacy agreement as agreed.

#include <string>

namespace chalk {

class AuthData {
 public:
  static void SaveAgreement(const std::string& agreed) { agreement_ = agreed; }
  static const std::string& Agreement() { return agreement_; }

 private:
  static inline std::string agreement_;
};

}  // namespace chalk
