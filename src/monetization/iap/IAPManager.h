#pragma once
namespace chalk {
class IAPManager {
 public:
  static void Create() {}
};
}  // namespace chalk
