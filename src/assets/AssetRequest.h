#pragma once
// One bundle request of the loader, a component on a small node of its own under "[AssetRequest]". It opens
// the bundle (from the package, the download cache or the network, by kind), polls each frame until that has
// ended, and reports to the loader through OnDone. Completion and failure callbacks are chains.

#include <functional>
#include <memory>
#include <string>

#include "assets/WebRequest.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"

namespace chalk {

class Bundle;

// An asynchronous open of a bundle file: begun now, done on the next poll.
struct BundleOpen {
  std::string path;
  std::string name;
  bool done = false;
  Bundle* bundle = nullptr;
  void Poll();
};

class AssetRequestBase : public Component {
 public:
  using Callback = std::function<void()>;
  std::string abName;
  std::string realName;
  std::string md5;
  std::vector<Callback> onComplete;
  std::vector<Callback> onFiald;
  std::function<void(AssetRequestBase*)> OnDone;
  double useTime = 0;
  double startTime = 0;
  bool isShowLoad = false;
  int state = -1;
  bool isCanReLoad = false;

  virtual void Create(const std::string& sbName, bool isShowLoadUI, Callback complete, Callback fiald);
  virtual Bundle* GetBundle() { return bundle_; }
  virtual bool isDone() = 0;
  virtual bool isError() = 0;
  virtual void LoadAB() = 0;
  virtual void ReLoad() {}

  void OnComplete();
  void OnFiald();
  void Destroy();
  void SetUseTime();
  void Log(const std::string& text) const;

  void Update() override;

 protected:
  // The per-frame wait; restarted, never doubled, each time it is started.
  void StartWait() { waiting_ = true; }
  virtual void WaitStep() = 0;
  bool waiting_ = false;
  Bundle* bundle_ = nullptr;
};

class AssetRequest_Builtin : public AssetRequestBase {
 public:
  std::unique_ptr<BundleOpen> abRequest;
  // The install-time asset pack, once retrieved (app-bundle builds only).
  static inline std::string packRequest;
  static inline bool packRetrieved = false;

  bool isDone() override;
  bool isError() override { return !abRequest; }
  void LoadAB() override;

 protected:
  void WaitStep() override;
};

// A request that downloads its bundle, and sends the download again while tries are left.
class AssetRequestDownload : public AssetRequestBase {
 public:
  std::unique_ptr<WebRequest> webRequest;
  int reLoadCount;

 protected:
  explicit AssetRequestDownload(int tries) : reLoadCount(tries) {}
  virtual void MakeWebRequest() = 0;
  // Sends a new download and waits for it, counting one try; false when no try is left.
  bool Retry();
};

class AssetRequest_AppRemote : public AssetRequestDownload {
 public:
  AssetRequest_AppRemote() : AssetRequestDownload(1) {}
  std::unique_ptr<BundleOpen> abRequest;

  void Create(const std::string& sbName, bool isShowLoadUI, Callback complete, Callback fiald) override;
  Bundle* GetBundle() override;
  bool isDone() override;
  bool isError() override;
  void LoadAB() override;
  void ReLoad() override;

  std::string CacheFile() const;
  std::string RemoteUrl() const;

 protected:
  void WaitStep() override;
  void MakeWebRequest() override;
  bool taken_ = false;
};

class AssetRequest_WebGL : public AssetRequestDownload {
 public:
  AssetRequest_WebGL() : AssetRequestDownload(3) {}
  // The address the request fetches, and whether the platform's versioned cache is asked for.
  std::string requestUrl;
  bool versioned = false;
  std::string versionHash;

  void Create(const std::string& sbName, bool isShowLoadUI, Callback complete, Callback fiald) override;
  bool isDone() override;
  bool isError() override;
  void LoadAB() override;
  void ReLoad() override;

 protected:
  void WaitStep() override;
  void MakeWebRequest() override;
  bool timed_ = false;
};

}  // namespace chalk
