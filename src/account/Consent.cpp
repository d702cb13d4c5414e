/*
 * Fills the consent, terms and cancellation pop-ups and hands the player's answer back through a
 * stored callback. Pop_PermissionsRequest::Open calls OnOpen before OnRefreshUI, because the rows
 * are built from the names OnOpen leaves in waiteRequest. Agreeing stores the consent, requests
 * those names and reaches Closed, which takes the pop-up off Authentication_Flow's host and then
 * runs the callback; refusing only shows a toast. The link components open web addresses through
 * OpenWeb instead and have no callback.
 */
#include "account/Consent.h"

#include <algorithm>

#include "account/AuthData.h"
#include "account/Authentication_Flow.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/template/Prefab.h"
#include "sdk/LSDK.h"
#include "sdk/corelib/Log.h"
#include "sdk/settings/BuildSetting.h"
#include "sdk/settings/SettingsAssets.h"
#include "sdk/tools/Tools.h"

namespace chalk {

REGISTER_COMPONENT(Sol_PermissionCell);
REGISTER_COMPONENT(Pop_PermissionsRequest);
REGISTER_COMPONENT(Pop_ContentTip);
REGISTER_COMPONENT(UserPermissionRequest);
REGISTER_COMPONENT(UserAgreementTool);
REGISTER_COMPONENT(Pop_ExitAccountTip);

namespace {
// The link buttons and WebviewObject end up here; without an LSDK instance the click does nothing.
void OpenWeb(const std::string& url) {
  if (LSDK* sdk = LSDK::Instance()) sdk->ShowWeb(url);
}
}  // namespace

// ---- settings

const PermissionItem* PermissionCfg::Find(const std::string& key) const {
  // The first row that lists exactly this name wins. The pointer aims into permissionItems, so it
  // is good only while this PermissionCfg lives and its vector stays unchanged.
  for (const PermissionItem& item : permissionItems)
    if (std::find(item.permission.begin(), item.permission.end(), key) != item.permission.end()) return &item;
  return nullptr;
}

std::unique_ptr<PermissionCfg> PermissionCfg::Load() {
  return LSDKAssets::LoadAsset<PermissionCfg>("Cfg/PermissionCfg", "PermissionCfg");
}

std::unique_ptr<PrivacyAsset> PrivacyAsset::Load() {
  return LSDKAssets::LoadAsset<PrivacyAsset>("PrivacyAsset", "PrivacyAsset");
}

void Sol_PermissionCell::Init(const PermissionItem& item) {
  // The settings' texts are text ids.
  if (Text* text = des.Get()) text->SetTextId(item.des);
  if (Text* text = name.Get()) text->SetTextId(item.name);
  if (Image* image = icon.Get()) {
    if (!item.icon.empty()) image->SetSprite(item.icon);
    image->GetNode()->SetActive(!item.icon.empty());
  }
}

// One of the two events fires for each call. A listener on both, as Pop_PermissionsRequest is,
// therefore hears of a denial once and not twice.
void PermissionCallbacks::onPermissionDeniedAndDontAskAgain(const std::string& permission) {
  if (PermissionDeniedAndDontAskAgain.Count() > 0)
    PermissionDeniedAndDontAskAgain.Invoke(permission);
  else
    PermissionDenied.Invoke(permission);
}

// ---- the consent pop-up

Pop_PermissionsRequest* Pop_PermissionsRequest::Open(std::function<void()> callBack) {
  auto* pop = OpenBuiltinPopOf<Pop_PermissionsRequest>("Pop_PermissionsRequest", true);
  // Without a pop-up callBack is dropped without being run, so a caller that must go on has to
  // look for the null result.
  if (!pop) return nullptr;
  // The empty list means this pop-up asks for no device permission: OnRefreshUI shows Tran_Empty
  // instead of Tran_Permission, and agreeing skips RequestPermissions.
  pop->OnOpen({}, std::move(callBack));
  pop->OnRefreshUI();
  return pop;
}

void Pop_PermissionsRequest::OnOpen(const std::vector<std::string>& requested, std::function<void()> action) {
  cfg = PermissionCfg::Load();
  waiteRequest.clear();
  // cfg has to be loaded by now, as names it does not know are dropped: with A and B requested and
  // a row for A alone, waiteRequest becomes {A}. Without settings it stays empty.
  for (const std::string& permission : requested)
    if (cfg && cfg->Find(permission)) waiteRequest.push_back(permission);
  closeAction = std::move(action);
}

void Pop_PermissionsRequest::OnRefreshUI() {
  Node* row = Sol_PermissionCell_.Get();
  if (row) row->SetActive(false);
  // Destroying the rows of the previous pass first lets this be called again without doubling
  // them; the template row itself is kept, hidden.
  for (const Ref<Node>& made : solPermissionCells)
    if (Node* node = made.Get()) node->Destroy();
  solPermissionCells.clear();
  std::vector<const PermissionItem*> shown;
  for (const std::string& permission : waiteRequest) {
    const PermissionItem* item = cfg ? cfg->Find(permission) : nullptr;
    // One item can stand for several names, so items are compared by address to give one row each.
    // If A and B share an item and C has its own, {A, B, C} yields two rows.
    if (!item || std::find(shown.begin(), shown.end(), item) != shown.end() || !row) continue;
    shown.push_back(item);
    Node* copy = CloneNode(*row, Tran_PermissionsContent.Get());
    if (!copy) continue;
    if (auto* cell = copy->GetComponent<Sol_PermissionCell>()) cell->Init(*item);
    copy->SetActive(true);
    solPermissionCells.emplace_back(copy);
  }
  if (Button* agree = Btn_Permissions.Get()) agree->SetInteractable(true);
  const bool listed = !waiteRequest.empty();
  if (Node* node = Tran_Permission.Get()) node->SetActive(listed);
  if (Node* node = Tran_Empty.Get()) node->SetActive(!listed);
}

void Pop_PermissionsRequest::Start() {
  ShowAnim();
  WaitFont();
}

void Pop_PermissionsRequest::OnEnable() {
  if (bound_) return;
  bound_ = true;
  if (Button* b = Btn_Permissions.Get())
    b->onClick.Add(Event<>::Listener(this, &Pop_PermissionsRequest::OnBtn_PermissionsClick));
  if (Button* b = Btn_Refuse.Get())
    b->onClick.Add(Event<>::Listener(this, &Pop_PermissionsRequest::OnBtn_RefuseClick));
  if (Button* b = Btn_Privacy.Get())
    b->onClick.Add(Event<>::Listener(this, &Pop_PermissionsRequest::OpenPrivacy));
  if (Button* b = Btn_Terms.Get())
    b->onClick.Add(Event<>::Listener(this, &Pop_PermissionsRequest::OpenTerms));
  if (Button* b = Btn_OpenLog.Get())
    b->onClick.Add(Event<>::Listener(this, &Pop_PermissionsRequest::OnBtn_OpenLog));
  // The callbacks object lives from enable to disable. OnDisable destroys it together with its
  // listeners, which is why only the button listeners are removed one by one.
  permissionCallbacks = std::make_unique<PermissionCallbacks>();
  permissionCallbacks->PermissionGranted.Add(
      Event<const std::string&>::Listener(this, &Pop_PermissionsRequest::PermissionGranted));
  permissionCallbacks->PermissionDenied.Add(
      Event<const std::string&>::Listener(this, &Pop_PermissionsRequest::PermissionDenied));
  permissionCallbacks->PermissionDeniedAndDontAskAgain.Add(
      Event<const std::string&>::Listener(this, &Pop_PermissionsRequest::PermissionDeniedAndDontAskAgain));
}

void Pop_PermissionsRequest::OnDisable() {
  if (!bound_) return;
  bound_ = false;
  if (Button* b = Btn_Permissions.Get())
    b->onClick.Remove(Event<>::Listener(this, &Pop_PermissionsRequest::OnBtn_PermissionsClick));
  if (Button* b = Btn_Refuse.Get())
    b->onClick.Remove(Event<>::Listener(this, &Pop_PermissionsRequest::OnBtn_RefuseClick));
  if (Button* b = Btn_Privacy.Get())
    b->onClick.Remove(Event<>::Listener(this, &Pop_PermissionsRequest::OpenPrivacy));
  if (Button* b = Btn_Terms.Get())
    b->onClick.Remove(Event<>::Listener(this, &Pop_PermissionsRequest::OpenTerms));
  if (Button* b = Btn_OpenLog.Get())
    b->onClick.Remove(Event<>::Listener(this, &Pop_PermissionsRequest::OnBtn_OpenLog));
  permissionCallbacks.reset();
}

void Pop_PermissionsRequest::OpenPrivacy() { Pop_ContentTip::Open(1); }
void Pop_PermissionsRequest::OpenTerms() { Pop_ContentTip::Open(2); }

void Pop_PermissionsRequest::OnBtn_RefuseClick() { Authentication_Flow::ShowMsg("须同意才能进入游戏"); }

void Pop_PermissionsRequest::OnBtn_PermissionsClick() {
  // Consent is saved first, so the save has been made when closeAction runs. Closed follows in the
  // same call and does not wait for the permission results.
  AuthData::SaveAgreement("1");
  den.clear();
  if (!waiteRequest.empty()) {
    std::string joined;
    for (const std::string& permission : waiteRequest) joined += (joined.empty() ? "" : ",") + permission;
    L_SDK::Tools::RequestPermissions(joined);
  }
  if (Button* agree = Btn_Permissions.Get()) agree->SetInteractable(false);
  Closed();
}

// The agree button and CheckEnd both lead here, and closed_ lets only the first through, so the
// callback runs at most once. It is moved to a local because RemoveChild destroys this pop-up's
// node; no member may be read after that call. Running it last lets it open another pop-up on a
// host that no longer holds this one.
void Pop_PermissionsRequest::Closed() {
  if (closed_) return;
  closed_ = true;
  auto action = std::move(closeAction);
  closeAction = nullptr;
  Authentication_Flow::RemoveChild(GetNode());
  if (action) action();
}

void Pop_PermissionsRequest::PermissionGranted(const std::string& permission) {
  // std::erase drops every equal entry, so one result settles a name that was requested twice.
  std::erase(waiteRequest, permission);
  CheckEnd();
}

// A refusal counts as an answer too: it leaves the waiting list like a grant, so denying a
// permission cannot hold the pop-up open.
void Pop_PermissionsRequest::PermissionDenied(const std::string& permission) {
  std::erase(waiteRequest, permission);
  den.push_back(permission);
  CheckEnd();
}

void Pop_PermissionsRequest::CheckEnd() {
  if (waiteRequest.empty()) Closed();
}

// ---- the terms as text

Pop_ContentTip* Pop_ContentTip::Open(int type) {
  auto asset = PrivacyAsset::Load();
  auto* pop = OpenBuiltinPopOf<Pop_ContentTip>("Pop_ContentTip", true);
  if (!pop) return nullptr;
  const std::string privacy = asset ? asset->PrivacyStr : std::string();
  const std::string terms = asset ? asset->TemsStr : std::string();
  if (type == 1)
    pop->SetMsg("隐私政策", privacy);
  else
    pop->SetMsg("用户协议", terms);
  return pop;
}

void Pop_ContentTip::SetMsg(const std::string& title, const std::string& content) {
  // Both are text ids: the settings asset names the texts of the tables, in the player's language; a text
  // the tables do not have shows as it stands.
  for (auto [ref, value] : {std::pair{&m_TextTitle, &title}, std::pair{&m_TextContent, &content}}) {
    if (Text* text = ref->Get()) {
      text->SetTextId(*value);
      text->SetEnabled(false);
    }
  }
}

void Pop_ContentTip::Start() {
  if (Button* know = Btn_Know.Get()) know->onClick.Add(Event<>::Listener(this, &Pop_ContentTip::OnKnow));
  ShowAnim();
  WaitFont();
}

void Pop_ContentTip::OnKnow() { Authentication_Flow::RemoveChild(GetNode()); }

// ---- links

void UserPermissionRequest::OnEnable() {
  if (Button* b = m_Button1.Get())
    b->onClick.Add(Event<>::Listener(this, &UserPermissionRequest::OnClickButton1));
  if (Button* b = m_Button2.Get())
    b->onClick.Add(Event<>::Listener(this, &UserPermissionRequest::OnClickButton2));
}

void UserPermissionRequest::OnDisable() {
  if (Button* b = m_Button1.Get())
    b->onClick.Remove(Event<>::Listener(this, &UserPermissionRequest::OnClickButton1));
  if (Button* b = m_Button2.Get())
    b->onClick.Remove(Event<>::Listener(this, &UserPermissionRequest::OnClickButton2));
}

void UserPermissionRequest::OnClickButton1() {
  Log::i("点击 用户协议 按钮");
  OpenWeb(BuildSetting::TermsUrl());
}

void UserPermissionRequest::OnClickButton2() {
  Log::i("点击 隐私政策 按钮");
  OpenWeb(BuildSetting::PrivacyUrl());
}

void WebviewObject::Init(UserAgreementTool* owner) {
  tool = owner;
  if (Button* b = button.Get()) {
    b->onClick.RemoveAll();
    // The listener keeps its own copy of the address, so it does not depend on this object, an
    // element of a vector that may move. A later change of url reaches the button only through
    // another Init, while OnClickBtn reads it directly.
    const std::string address = url;
    b->onClick.Add(Event<>::Listener::Lambda([address] { OpenWeb(address); }));
  }
}

void WebviewObject::OnClickBtn() const { OpenWeb(url); }

void UserAgreementTool::Awake() {
  for (WebviewObject& target : targets) target.Init(this);
}

void UserAgreementTool::OnShow(WebviewObject*) {
  if (Node* node = showNode.Get()) node->SetActive(true);
  if (Button* b = hide.Get()) {
    b->onClick.RemoveAll();
    b->onClick.Add(Event<>::Listener::Lambda([] {}));
  }
}

void UserAgreementTool::OnHide(WebviewObject*) {
  if (Node* node = showNode.Get()) node->SetActive(false);
}

void UserAgreementTool::ToggleShowNode(bool visible) {
  if (Node* node = showNode.Get()) node->SetActive(visible);
}

// ---- account cancellation

Pop_ExitAccountTip* Pop_ExitAccountTip::Open(std::function<void()> onExitAction) {
  auto* pop = OpenBuiltinPopOf<Pop_ExitAccountTip>("Pop_ExitAccountTip", true);
  if (pop) pop->onExitAction = std::move(onExitAction);
  return pop;
}

void Pop_ExitAccountTip::Start() {
  if (Button* b = Btn_Ok.Get()) b->onClick.Add(Event<>::Listener(this, &Pop_ExitAccountTip::OnOk));
  if (Button* b = Btn_Cancel.Get()) b->onClick.Add(Event<>::Listener(this, &Pop_ExitAccountTip::OnCancel));
  // These texts take the SDK font at once, without waiting.
  Update();
  WaitFont();
}

void Pop_ExitAccountTip::OnOk() {
  Authentication_Flow::ShowMsg("注销成功");
  // Taken out before RemoveChild destroys the pop-up that owns it, then run once the pop-up is off
  // the host.
  auto action = std::move(onExitAction);
  Authentication_Flow::RemoveChild(GetNode());
  if (action) action();
}

// Cancelling destroys the pop-up together with onExitAction, which is then never run.
void Pop_ExitAccountTip::OnCancel() { Authentication_Flow::RemoveChild(GetNode()); }

}  // namespace chalk
