#pragma once
// The interface of every save document: OnReset fills a new document with its starting values. A document
// also declares its FIELDS (the JSON keys are the field names) and its class name, which names its files.

namespace chalk {

class ILocalData {
 public:
  virtual ~ILocalData() = default;
  virtual void OnReset() = 0;
};

}  // namespace chalk
