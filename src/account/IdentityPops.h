#pragma once
// The identity form: the player types a name and an 18-character resident identity number, the form sends
// them to the verification service, polls a pending result and stores a verified identity. Beside it the
// pop-up that offers an identity already held in the user profile, and the format check of identity
// numbers (structure, region, birth date and check character) that the age rule relies on.

#include <functional>
#include <string>
#include <vector>

#include "account/AccountPops.h"
#include "account/Authentication.h"
#include "engine/canvas/widgets/InputField.h"
#include "engine/canvas/widgets/Selectable.h"
#include "engine/routine/Routine.h"

namespace chalk {

struct AuthenticationWhiteListItem {
  std::string name, idNumber;
  FIELDS(name, idNumber)
};

// The white list is read but admits no one.
struct AuthenticationWhite {
  std::vector<AuthenticationWhiteListItem> authenticationWhiteList;
  FIELDS(authenticationWhiteList)
  static bool CheckIsInWhiteList(const std::string& idNumber, const std::string& name);
};

class Pop_Authentication final : public AuthenticationPopBase {
 public:
  static constexpr int kMaxQueries = 10;
  static inline Ref<Pop_Authentication> instance;
  static inline bool isInWhiteList = false;

  Ref<Text> tipTxt;
  Ref<Button> Btn_IDcheck;
  Ref<InputField> Inpt_Name, Inpt_IDnumber;
  Ref<Button> Btn_TestAdult, Btn_TestMinor;  // the developer build's "Btn_Test成年" and "Btn_Test未成年"
  FIELDS_WITH_BASE(AuthenticationPopBase, tipTxt, Btn_IDcheck, Inpt_Name, Inpt_IDnumber, Btn_TestAdult,
                   Btn_TestMinor)

  std::string name, idNumber;
  std::function<void()> closeAction;
  int32_t requestCount = 0;

  static void IfNeedOpen(std::function<void()> closeAction, bool showQuickService);
  static bool CheckAuthenticationIsLegal(const std::string& name, const std::string& idnumber,
                                         const std::string& pi, std::string& illegalMsg);
  static bool CheckChinaIDCardNumberFormat(const std::string& idCardNumber);
  // The developer buttons' invented identities (valid check characters).
  static std::string TestAdultName();
  static std::string TestAdultNumber();
  static std::string TestMinorName();
  static std::string TestMinorNumber();

  void OnOpen(std::function<void()> action) { closeAction = std::move(action); }
  void OnBtn_IDcheckClick();
  void OnResponse(const Authentication::ResponseData& data);
  void Closed();
  void AutoInput();
  void AutoInputMinor();
  void OnInpt_NameEndEdit(const std::string& text) { name = text; }
  void OnInpt_IDnumberEndEdit(const std::string& text) { idNumber = text; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine QueryIdCard();
  void Fill(const std::string& fillName, const std::string& fillNumber);
  bool bound_ = false;
};

class Pop_AlreadyRegister final : public AuthenticationPopBase {
 public:
  static inline std::function<void()> closeAction;
  Ref<Button> Btn_Know, Btn_Cancel;
  Ref<Text> cardID;
  FIELDS_WITH_BASE(AuthenticationPopBase, Btn_Know, Btn_Cancel, cardID)

  static Pop_AlreadyRegister* Open(std::function<void()> action);
  void OnOpen(std::function<void()> action) { closeAction = std::move(action); }
  // The characters up to and including `startIndex` stay, every later one becomes "*".
  static std::string GetxxxString(const std::string& input, int startIndex);
  void OnBtn_KnowClick();
  void OnBtn_Cancel();
  // The profile's identity, masked, re-read from its file.
  void ShowProfile();
  void Start() override;

 private:
  void Closed();
};

}  // namespace chalk
