#pragma once
// The self-promotion pop-up: another app of the makers with its name, a picture and a download button. It
// waits until the player has passed the compliance check, caches the picture, opens 4 s later in the
// compliance layer's pop-up host and reports its display and the download tap.

#include <memory>
#include <string>

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Component.h"
#include "ui/widgets/UIButton.h"

namespace chalk {

class WebRequest;

class Pop_SelfAD final : public Component {
 public:
  static constexpr const char* kTemplate = "Prefab/Pop_SelfAD";

  Ref<Text> m_AppName;
  Ref<Image> m_AdImage;
  Ref<UIButton> m_DownButton, m_CloseButton;
  FIELDS(m_AppName, m_AdImage, m_DownButton, m_CloseButton)
  std::string m_DownUrl;
  std::string m_AdImageUrl;

  // Shows the pop-up once the player is verified, 4 s later; nothing when a text is empty.
  static void OpenSelfAD(const std::string& appName, const std::string& imageUrl, const std::string& downUrl);
  void SetData(const std::string& appName, const std::string& imageUrl, const std::string& downUrl);
  void Btn_DownApp();
  void Btn_Close();
  // Shows the picture from the cache, else downloads it (and caches it).
  void LoadTexture(const std::string& address);
  // Downloads the picture into the cache when it is not there yet.
  static void CacheImage(const std::string& address);
  // The cache file of a picture address, in the persistent data folder.
  static std::string CacheName(const std::string& address);
  bool HasPicture() const { return hasPicture_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowPicture(const std::string& pngBytes, bool downloaded);
  static void Show(const std::string& appName, const std::string& imageUrl, const std::string& downUrl);
  bool hasPicture_ = false;
  std::string routine_;
};

}  // namespace chalk
