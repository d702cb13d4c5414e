#pragma once
// The SDK's five-star rating pop-up, in the compliance layer's pop-up host: the player picks a number of
// stars and submits; the choice goes to analytics ("评价") and to the caller.

#include <functional>
#include <vector>

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Component.h"
#include "ui/widgets/UIButton.h"

namespace chalk::Lumora {

class Pop_Rate : public Component {
 public:
  Ref<Node> m_PopOpenTweenNode;
  Ref<Text> m_Title, m_Info, m_CancelText, m_RateText;
  Ref<Node> m_RateBtn;
  std::vector<Ref<Image>> m_StarImgs;
  Color m_color1{202 / 255.0f, 208 / 255.0f, 218 / 255.0f, 1};
  Color m_color2{1, 217 / 255.0f, 2 / 255.0f, 1};
  Ref<UIButton> _Rate, _Cancel, _Close;  // the frame's close button cancels too
  FIELDS(m_PopOpenTweenNode, m_Title, m_Info, m_CancelText, m_RateText, m_RateBtn, m_StarImgs, m_color1,
         m_color2, _Rate, _Cancel, _Close)

  int32_t rateVal = 0;
  std::function<void(int32_t)> callBack;

  static Pop_Rate* OpenRate(std::function<void(int32_t)> callBack);
  void Awake() override;
  void Start() override;
  // Index 0 is the first star.
  void Btn_Star(int index);
  void Btn_Rate();
  void Btn_Close();

 private:
  void Colour(size_t index, bool chosen);
};

// Drives the store's in-app review on Google Play: a review ticket 3 s after start, the review sheet when
// asked. On the desktop the store's review client is a stand-in sheet that says what it is.
class RateMgr : public Component {
 public:
  static RateMgr* Instance();
  static void OnAfterSceneLoadRuntimeMethod() { Instance(); }
  void Init() {}
  void Start() override;
  void Update() override;
  void ShowReview(const std::string& url);

  bool HasTicket() const { return _playReviewInfo; }
  int ReviewsShown() const { return shown_; }

 private:
  void Prepare();
  // The ticket request; calls `then` when it has answered.
  void IReqReview(const std::function<void()>& then);
  void LaunchReviewFlow();
  bool _reviewManager = false;
  bool _playReviewInfo = false;
  int shown_ = 0;
  float elapsed_ = 0;
  bool prepared_ = false;
};

}  // namespace chalk::Lumora
