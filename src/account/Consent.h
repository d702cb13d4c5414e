#pragma once
// Privacy and permission consent: the pop-up that asks the player to accept the privacy terms, lists the
// device permissions that will be asked for and asks for them on agreement; the pop-up that shows the
// privacy policy or the user agreement as text; the links that open them in the web view; and the
// confirmation for cancelling the account.

#include <functional>
#include <string>
#include <vector>

#include "account/AccountPops.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/widgets/Selectable.h"
#include "engine/core/Delegate.h"

namespace chalk {

struct PermissionItem {
  std::vector<std::string> permission;  // the device permission names this row stands for
  std::string name, des, icon;          // icon: a sprite name, or empty
  FIELDS(permission, name, des, icon)
};

struct PermissionCfg {
  std::vector<PermissionItem> permissionItems;
  FIELDS(permissionItems)
  const PermissionItem* Find(const std::string& key) const;
  static std::unique_ptr<PermissionCfg> Load();
};

struct PrivacyAsset {
  std::string PrivacyStr, TemsStr;
  FIELDS(PrivacyStr, TemsStr)
  static std::unique_ptr<PrivacyAsset> Load();
};

class Sol_PermissionCell final : public Component {
 public:
  Ref<Text> name, des;
  Ref<Image> icon;
  FIELDS(name, des, icon)
  void Init(const PermissionItem& item);
};

// The platform's permission results; the denied-for-good result falls back to the denied one when nobody
// listens for it.
class PermissionCallbacks {
 public:
  Event<const std::string&> PermissionGranted, PermissionDenied, PermissionDeniedAndDontAskAgain;
  void onPermissionGranted(const std::string& permission) { PermissionGranted.Invoke(permission); }
  void onPermissionDenied(const std::string& permission) { PermissionDenied.Invoke(permission); }
  void onPermissionDeniedAndDontAskAgain(const std::string& permission);
};

class Pop_PermissionsRequest final : public AuthenticationPopBase {
 public:
  Ref<Node> Sol_PermissionCell_, Tran_PermissionsContent, Tran_Permission, Tran_Empty;
  Ref<Button> Btn_Permissions, Btn_Refuse, Btn_Privacy, Btn_Terms;
  FIELDS_WITH_BASE(AuthenticationPopBase, Sol_PermissionCell_, Tran_PermissionsContent, Tran_Permission,
                   Tran_Empty, Btn_Permissions, Btn_Refuse, Btn_Privacy, Btn_Terms)

  std::vector<Ref<Node>> solPermissionCells;
  std::unique_ptr<PermissionCallbacks> permissionCallbacks;
  std::unique_ptr<PermissionCfg> cfg;
  std::vector<std::string> waiteRequest, den;
  std::function<void()> closeAction;
  int touchCount = 0;

  static Pop_PermissionsRequest* Open(std::function<void()> callBack);
  void OnOpen(const std::vector<std::string>& requested, std::function<void()> action);
  void OnRefreshUI();
  void Closed();
  void OnBtn_RefuseClick();
  void OnBtn_PermissionsClick();
  void OnBtn_OpenLog() { touchCount = (touchCount + 1) % 5; }
  void PermissionGranted(const std::string& permission);
  void PermissionDenied(const std::string& permission);
  void PermissionDeniedAndDontAskAgain(const std::string& permission) { PermissionDenied(permission); }
  void CheckEnd();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OpenPrivacy();
  void OpenTerms();
  bool bound_ = false;
  bool closed_ = false;
};

class Pop_ContentTip final : public AuthenticationPopBase {
 public:
  Ref<Button> Btn_Know;
  Ref<Text> m_TextTitle, m_TextContent, m_TextBtn;
  FIELDS_WITH_BASE(AuthenticationPopBase, Btn_Know, m_TextTitle, m_TextContent, m_TextBtn)

  // 1: the privacy policy; any other value: the user agreement.
  static Pop_ContentTip* Open(int type);
  void SetMsg(const std::string& title, const std::string& content);
  void Start() override;
  void OnKnow();
};

// Two links: the terms and the privacy policy of the build's settings, in the web view.
class UserPermissionRequest final : public Component {
 public:
  Ref<Button> m_Button1, m_Button2;
  FIELDS(m_Button1, m_Button2)
  void OnEnable() override;
  void OnDisable() override;
  void OnClickButton1();
  void OnClickButton2();
};

class UserAgreementTool;

struct WebviewObject {
  Ref<Button> button;
  std::string url;
  FIELDS(button, url)
  UserAgreementTool* tool = nullptr;
  void Init(UserAgreementTool* owner);
  void OnClickBtn() const;
  void Hide() {}
};

class UserAgreementTool final : public Component {
 public:
  Ref<Node> showNode, showContent;
  Ref<Button> hide;
  std::vector<WebviewObject> targets;
  FIELDS(showNode, showContent, hide, targets)
  void Awake() override;
  void OnShow(WebviewObject* webviewObj);
  void OnHide(WebviewObject* webviewObj);
  void ToggleShowNode(bool visible);
};

class Pop_ExitAccountTip final : public AuthenticationPopBase {
 public:
  Ref<Button> Btn_Ok, Btn_Cancel;
  FIELDS_WITH_BASE(AuthenticationPopBase, Btn_Ok, Btn_Cancel)
  std::function<void()> onExitAction;

  static Pop_ExitAccountTip* Open(std::function<void()> onExitAction);
  void Start() override;
  void OnOk();
  void OnCancel();
};

}  // namespace chalk
