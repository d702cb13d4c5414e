#include "devtools/rating/Pop_Rate.h"

#include <cstdlib>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "account/AccountPops.h"
#include "account/Authentication_Flow.h"
#include "analytics/AnalyticsGA.h"
#include "core/localization/LanguageManager.h"
#include "engine/assets/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/template/Prefab.h"
#include "engine/tween/Tween.h"
#include "sdk/corelib/Log.h"
#include "sdk/tools/Tools.h"

namespace chalk::Lumora {

REGISTER_COMPONENT(Pop_Rate);
REGISTER_COMPONENT(RateMgr);

namespace {
// The device language read as the SDK reads it: the first locale variable that is set.
bool TraditionalChinese() {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    std::string locale = value;
    for (const char* tag : {"zh_TW", "zh_HK", "zh_MO", "zh_Hant", "zh-TW", "zh-HK"})
      if (locale.rfind(tag, 0) == 0) return true;
    return false;
  }
  return false;
}
}  // namespace

Pop_Rate* Pop_Rate::OpenRate(std::function<void(int32_t)> callBack) {
  const Prefab* prefab = Assets::Instance().FindPrefab("Pop_Rate");
  Node* host = Authentication_Flow::RootTransform();
  if (!prefab || !host) return nullptr;
  Node* node = prefab->Instantiate(host);
  Authentication_Flow::AddChild(node, true);
  Pop_Rate* rate = node ? node->GetComponent<Pop_Rate>() : nullptr;
  if (rate) rate->callBack = std::move(callBack);
  return rate;
}

void Pop_Rate::Awake() {
  for (size_t i = 0; i < m_StarImgs.size(); ++i) {
    Image* star = m_StarImgs[i].Get();
    UIButton* button = star ? star->GetNode()->GetComponent<UIButton>() : nullptr;
    if (button) button->onClick.Add(Event<>::Listener::Lambda([this, i] { Btn_Star(static_cast<int>(i)); }));
  }
  if (UIButton* rate = _Rate.Get()) rate->onClick.Add(Event<>::Listener(this, &Pop_Rate::Btn_Rate));
  if (UIButton* cancel = _Cancel.Get()) cancel->onClick.Add(Event<>::Listener(this, &Pop_Rate::Btn_Close));
  if (UIButton* close = _Close.Get()) close->onClick.Add(Event<>::Listener(this, &Pop_Rate::Btn_Close));
}

void Pop_Rate::Start() {
  for (size_t i = 0; i < m_StarImgs.size(); ++i) Colour(i, false);
  // In the game's language, as the rest of the game: the template's texts are text ids. A device set to
  // traditional Chinese reads the traditional forms while the game speaks Chinese.
  if (Text* rate = m_RateText.Get()) rate->SetTextId("提交");
  if (LanguageManager::Instance().Language == MultiLanguageType::Chinese && TraditionalChinese()) {
    if (Text* title = m_Title.Get()) title->SetText("為我們評分");
    if (Text* info = m_Info.Get()) info->SetText("您的鼓勵,是我們無限的動力~");
  }
  PopOpenTween(m_PopOpenTweenNode.Get() ? m_PopOpenTweenNode.Get() : GetNode(), 0.5f)
      .OnComplete(Delegate<void()>::Lambda([] { spdlog::info("Pop Rate anim"); }));
}

// The star sprite is coloured itself: an unchosen one is also drawn grey, so that the tint shows.
void Pop_Rate::Colour(size_t index, bool chosen) {
  Image* image = m_StarImgs[index].Get();
  if (!image) return;
  image->SetColor(chosen ? m_color2 : m_color1);
  image->SetGrey(!chosen);
}

void Pop_Rate::Btn_Star(int index) {
  for (size_t i = 0; i < m_StarImgs.size(); ++i) Colour(i, static_cast<int>(i) <= index);
  rateVal = index + 1;
  if (Node* button = m_RateBtn.Get()) button->SetActive(true);
}

void Pop_Rate::Btn_Rate() {
  int32_t stars = rateVal;
  auto done = std::move(callBack);
  Authentication_Flow::RemoveChild(GetNode());
  AnalyticsGA::OnEvent("评价", AnalyticsParams{{fmt::format("星级-{0}", stars), int32_t{1}}});
  if (done) done(stars);
}

void Pop_Rate::Btn_Close() { Authentication_Flow::RemoveChild(GetNode()); }

// --- review

RateMgr* RateMgr::Instance() {
  static Ref<RateMgr> instance;  // the process's one manager, remade only if its node was destroyed
  if (instance) return instance.Get();
  Scene* scene = Scene::Current();
  if (!scene) return nullptr;
  Node* node = Node::Create("RateMgr");
  instance = node->AddComponent<RateMgr>();
  return instance.Get();
}

void RateMgr::Start() { Log::i("===RateMgr Init"); }

// The SDK tick: 3 s after start the review is prepared, once.
void RateMgr::Update() {
  if (prepared_) return;
  elapsed_ += Scene::Current()->GetTime().delta;
  if (elapsed_ <= 3) return;
  prepared_ = true;
  try {
    Prepare();
  } catch (...) {
  }
}

void RateMgr::Prepare() {
  if (L_SDK::Tools::Channel() != ChannelID::GooglePlay) return;
  _reviewManager = true;
  IReqReview(nullptr);
}

void RateMgr::IReqReview(const std::function<void()>& then) {
  // The desktop's review client grants a ticket at once.
  _playReviewInfo = _reviewManager;
  if (then) then();
}

void RateMgr::ShowReview(const std::string&) {
  if (L_SDK::Tools::Channel() == ChannelID::GooglePlay) {
    _reviewManager = true;
    if (_playReviewInfo)
      LaunchReviewFlow();
    else
      IReqReview([this] { LaunchReviewFlow(); });
    return;
  }
  L_SDK::Tools::OpenRater();
}

void RateMgr::LaunchReviewFlow() {
  ++shown_;
  _playReviewInfo = false;  // each ticket serves one sheet
  // The store's review sheet, on the desktop a stand-in that says what it stands for.
  Ref<RateMgr> self(this);
  static const std::string kTitle = "应用商店评价(桌面替身)",
                           kMessage = "这里是商店的评价窗口。感谢您的评价!", kDone = "完成", kNone;
  L_SDK::Tools::ShowNativeAlert(
      kTitle, kMessage, kDone, kNone, [] { spdlog::info("===启用评价结果: NoError"); }, nullptr);
  L_SDK::Tools::OpenRater();
}

}  // namespace chalk::Lumora
