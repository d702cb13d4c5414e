/*
 * Decides whether the player still has to identify, submits name and number to Authentication and
 * stores a passed identity in AuthData and the UserData profile. Pop_Authentication::IfNeedOpen
 * leads to the confirmation of a profile identity, straight to the callback, or to the form. The
 * form's answers arrive in OnResponse, which closes the form, shows a toast or starts QueryIdCard,
 * whose answer lands in OnResponse again. The static instance lets IfNeedOpen open one form at a
 * time; Pop_AlreadyRegister's closeAction is static too, so it outlives its pop-up.
 */
#include "account/IdentityPops.h"

#include <array>
#include <set>

#include "account/AuthData.h"
#include "account/Authentication_Flow.h"
#include "account/NonageTip.h"
#include "engine/canvas/TextTranslate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/text/Utf8.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "sdk/corelib/Log.h"
#include "sdk/overlay/LMLoading.h"
#include "sdk/settings/SettingsAssets.h"
#include "sdk/storage/UserData.h"
#include "sdk/tools/Tools.h"

namespace chalk {

REGISTER_COMPONENT(Pop_Authentication);
REGISTER_COMPONENT(Pop_AlreadyRegister);

namespace {

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

bool ValidDate(int year, int month, int day) {
  // The month is checked before it indexes kDays. A leap year is divisible by 4 but not by 100, or
  // by 400: 29 February passes for 2000 and 2024 and fails for 1900.
  if (year < 1 || month < 1 || month > 12 || day < 1) return false;
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int last = month == 2 && leap ? 29 : kDays[month - 1];
  return day <= last;
}

// A failed check's toast: its text in the current language, with the service's error code.
std::string FailureToast(const char* text, int code) {
  // Translation comes first, with {0} still in place, so one table entry serves every code.
  // fmt::runtime is needed because a translated format is not known at compile time.
  return fmt::format(fmt::runtime(TranslateText(text)), code);
}

std::string Setting(const char* path, const char* fallback) {
  return platform::Platform::GetSettings().GetText(path, fallback);
}

void LoadWhiteList() {
  // Read as the build carries it; no entry admits anyone.
  if (!Pop_Authentication::whiteList)
    Pop_Authentication::whiteList =
        LSDKAssets::LoadAsset<AuthenticationWhite>("Cfg/AuthenticationWhiteList", "AuthenticationWhite");
  Pop_Authentication::isInWhiteList = false;
}

}  // namespace

bool AuthenticationWhite::CheckIsInWhiteList(const std::string&, const std::string&) { return false; }

// ---- the format check

bool Pop_Authentication::CheckChinaIDCardNumberFormat(const std::string& idCardNumber) {
  try {
    // 18 code points in 18 bytes leave only one-byte characters, so the byte offsets used below
    // are character positions and stay in range.
    if (CodePointCount(idCardNumber) != 18 || idCardNumber.size() != 18) return false;
    const std::string first17 = idCardNumber.substr(0, 17);
    if (!AllDigits(first17) || first17[0] == '0') return false;
    // The first 17 characters are digits by now, so an x can stand only at the end; swapping it
    // for 0 lets the same digit test judge the last place.
    std::string zeroed = idCardNumber;
    for (char& c : zeroed)
      if (c == 'x' || c == 'X') c = '0';
    if (!AllDigits(zeroed)) return false;
    static const std::set<std::string> kRegions = {"11", "12", "13", "14", "15", "21", "22", "23", "31",
                                                   "32", "33", "34", "35", "36", "37", "41", "42", "43",
                                                   "44", "45", "46", "50", "51", "52", "53", "54", "61",
                                                   "62", "63", "64", "65", "71", "81", "82", "91"};
    if (!kRegions.count(idCardNumber.substr(0, 2))) return false;
    // Offsets 6 to 13 hold the birth date as YYYYMMDD: 20080229 gives 2008, 2 and 29, which
    // ValidDate accepts, while 20070229 is refused. The digit tests above keep std::stoi from
    // throwing here.
    const int year = std::stoi(idCardNumber.substr(6, 4));
    const int month = std::stoi(idCardNumber.substr(10, 2));
    const int day = std::stoi(idCardNumber.substr(12, 2));
    if (!ValidDate(year, month, day)) return false;
    static constexpr std::array<int, 17> kWeights = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    static constexpr const char* kCheck = "10x98765432";
    int sum = 0;
    // Each digit is multiplied by its weight, and the sum's remainder by 11 picks the check
    // character from kCheck. A sum of 189 leaves 2 and calls for x; a sum of 45 leaves 1 and calls
    // for 0.
    for (int i = 0; i < 17; ++i) sum += (idCardNumber[i] - '0') * kWeights[i];
    const char last = static_cast<char>(std::tolower(static_cast<unsigned char>(idCardNumber[17])));
    return last == kCheck[sum % 11];
  } catch (const std::exception& error) {
    Log::w(std::string("CheckChinaIDCardNumber 身份证校验失败 ") + error.what());
    return false;
  }
}

std::string Pop_Authentication::TestAdultName() { return Setting("account.testAdultName", "林晓明"); }
std::string Pop_Authentication::TestAdultNumber() {
  return Setting("account.testAdultIdNumber", "44030419990808123X");
}
std::string Pop_Authentication::TestMinorName() { return Setting("account.testMinorName", "周小雨"); }
std::string Pop_Authentication::TestMinorNumber() {
  return Setting("account.testMinorIdNumber", "110105201003150025");
}

// ---- opening

void Pop_Authentication::IfNeedOpen(std::function<void()> closeAction, bool showQuickService) {
  if (instance) return;
  UserData& profile = UserData::GetData();
  // A profile holding both name and number is offered for confirmation first, but only on request:
  // Pop_AlreadyRegister's cancel button comes back with showQuickService false, or it would be
  // sent to the same pop-up again.
  if (!profile.idName.empty() && !profile.idNumber.empty() && !Authentication_Flow::isAuth() &&
      showQuickService) {
    Pop_AlreadyRegister::Open(std::move(closeAction));
    return;
  }
  std::string illegal;
  if (CheckAuthenticationIsLegal(AuthData::GetName(), AuthData::GetIDNumber(), AuthData::GetPi(), illegal) ||
      Authentication_Flow::isAuth()) {
    if (closeAction) closeAction();
    return;
  }
  auto* form = OpenBuiltinPopOf<Pop_Authentication>("Pop_Authentication", true);
  if (!form) return;
  instance = form;
  form->OnOpen(std::move(closeAction));
}

// Judges by pi alone, the value OnResponse saves when a check passes; name and number are not
// looked at.
bool Pop_Authentication::CheckAuthenticationIsLegal(const std::string&, const std::string&,
                                                    const std::string& pi, std::string& illegalMsg) {
  illegalMsg.clear();
  if (pi.empty()) {
    Log::i("=====>Authentication:还未实名认证");
    return false;
  }
  LoadWhiteList();
  return true;
}

void Pop_Authentication::Start() {
  const bool dev = L_SDK::Tools::IsDev();
  for (Ref<Button>* test : {&Btn_TestAdult, &Btn_TestMinor})
    if (Button* button = test->Get()) button->GetNode()->SetActive(dev);
  if (dev) {
    if (Button* adult = Btn_TestAdult.Get())
      adult->onClick.Add(Event<>::Listener(this, &Pop_Authentication::AutoInput));
    if (Button* minor = Btn_TestMinor.Get())
      minor->onClick.Add(Event<>::Listener(this, &Pop_Authentication::AutoInputMinor));
  }
  ShowAnim();
  WaitFont();
}

void Pop_Authentication::OnEnable() {
  if (bound_) return;
  bound_ = true;
  if (Button* submit = Btn_IDcheck.Get())
    submit->onClick.Add(Event<>::Listener(this, &Pop_Authentication::OnBtn_IDcheckClick));
  if (InputField* field = Inpt_Name.Get())
    field->onEndEdit.Add(Event<const std::string&>::Listener(this, &Pop_Authentication::OnInpt_NameEndEdit));
  if (InputField* field = Inpt_IDnumber.Get())
    field->onEndEdit.Add(
        Event<const std::string&>::Listener(this, &Pop_Authentication::OnInpt_IDnumberEndEdit));
}

void Pop_Authentication::OnDisable() {
  if (!bound_) return;
  bound_ = false;
  if (Button* submit = Btn_IDcheck.Get())
    submit->onClick.Remove(Event<>::Listener(this, &Pop_Authentication::OnBtn_IDcheckClick));
  if (InputField* field = Inpt_Name.Get())
    field->onEndEdit.Remove(
        Event<const std::string&>::Listener(this, &Pop_Authentication::OnInpt_NameEndEdit));
  if (InputField* field = Inpt_IDnumber.Get())
    field->onEndEdit.Remove(
        Event<const std::string&>::Listener(this, &Pop_Authentication::OnInpt_IDnumberEndEdit));
}

void Pop_Authentication::Fill(const std::string& fillName, const std::string& fillNumber) {
  // The members are what OnBtn_IDcheckClick submits, and SetTextWithoutNotify raises no edit
  // event, so they have to be set here beside the fields.
  name = fillName;
  idNumber = fillNumber;
  if (InputField* field = Inpt_Name.Get()) field->SetTextWithoutNotify(fillName);
  if (InputField* field = Inpt_IDnumber.Get()) field->SetTextWithoutNotify(fillNumber);
}

void Pop_Authentication::AutoInput() { Fill(TestAdultName(), TestAdultNumber()); }
void Pop_Authentication::AutoInputMinor() { Fill(TestMinorName(), TestMinorNumber()); }

// ---- submitting

void Pop_Authentication::OnBtn_IDcheckClick() {
  LoadWhiteList();
  const int age = Pop_NonageTip::CalculateAge(idNumber);
  if (age <= 17) AuthData::SaveNonage(age);
  // This md5 identifies the submission; QueryIdCard computes it again from idNumber, so the two
  // must be derived alike.
  const std::string ai = L_SDK::Tools::md5(idNumber);
  requestCount = 0;
  // The answer can arrive after the form is destroyed. The Ref then gives null and the answer is
  // dropped, where a captured this would dangle.
  Ref<Pop_Authentication> self = this;
  Authentication::GetIdCard(
      name, idNumber, ai,
      [self](const Authentication::ResponseData& data) {
        if (Pop_Authentication* form = self.Get()) form->OnResponse(data);
      },
      "");
}

void Pop_Authentication::OnResponse(const Authentication::ResponseData& data) {
  // The loading overlay is left up only when another query will follow. The limit of 9 repeats the
  // one under status 1 and has to change with it.
  const bool queryAgain = data.errcode == 0 && data.status == 1 && requestCount <= 9;
  if (!queryAgain) LMLoading::Hide();
  if (data.errcode != 0) {
    Log::w(fmt::format("实名认证请求失败 ErroCode:{0}  msg:{1}", data.errcode, data.errmsg));
    Authentication_Flow::ShowMsg(
        data.errcode == -1 ? FailureToast("实名认证失败,请检查您的网络 \r\n Code:{0}", data.errcode)
                           : FailureToast("实名认证失败,请检查姓名与身份证号码 \r\n Code:{0}", data.errcode));
    return;
  }
  switch (data.status) {
    case 0: {
      // Everything is stored before Closed, because Closed destroys the form that holds name and
      // idNumber and runs a callback that may rely on the stored identity.
      AuthData::SaveAuthentication(name, idNumber);
      AuthData::SavePi(data.pi);
      UserData& profile = UserData::GetData();
      profile.SetTkId(L_SDK::Tools::GetTkID());
      profile.SetIDName(name);
      profile.SetIDNumber(idNumber);
      Closed();
      return;
    }
    case 2:
      Authentication_Flow::ShowMsg(
          FailureToast("实名认证失败,请检查姓名与身份证号码 \r\n Code:{0}", data.errcode));
      return;
    case 1:
      // requestCount is 0 for the answer to the submission and grows by one before each query.
      // Answers at 0 to 9 start another query; the answer to the tenth arrives at 10 and ends the
      // attempt, after at least 5 seconds of waiting.
      if (requestCount > 9) {
        Authentication_Flow::ShowMsg("实名认证失败,请检查姓名与身份证号");
        Log::w("超过10次查询结果仍然未成功 则默认失败 需要玩家重新发起认证请求");
        return;
      }
      Log::w(fmt::format("第{0}次查询认证结果", requestCount));
      StartRoutine(this, QueryIdCard());
      return;
    default:
      Authentication_Flow::ShowMsg(
          FailureToast("实名认证失败,请检查姓名与身份证号码 \r\n Code:{0}", data.errcode));
      Log::w(fmt::format("未知的认证结果类型:{0}", data.status));
      return;
  }
}

Routine Pop_Authentication::QueryIdCard() {
  co_await Seconds(0.5f);
  ++requestCount;
  Ref<Pop_Authentication> self = this;
  Authentication::QueryIdCard(
      L_SDK::Tools::md5(idNumber),
      [self](const Authentication::ResponseData& data) {
        if (Pop_Authentication* form = self.Get()) form->OnResponse(data);
      },
      "");
}

void Pop_Authentication::Closed() {
  if (!closeAction) Log::i("==Pop_Authentication closeAction is null");
  // Cleared before the callback runs, so that the callback may open a new form through IfNeedOpen.
  // A missing closeAction is only logged.
  instance = nullptr;
  auto action = std::move(closeAction);
  closeAction = nullptr;
  Authentication_Flow::RemoveChild(GetNode());
  if (action) action();
}

// ---- the identity already in the profile

Pop_AlreadyRegister* Pop_AlreadyRegister::Open(std::function<void()> action) {
  auto* pop = OpenBuiltinPopOf<Pop_AlreadyRegister>("Pop_AlreadyRegister", true);
  closeAction = std::move(action);
  if (pop) pop->ShowProfile();
  return pop;
}

// Masks by code point, so a multi-byte character becomes one star and is never cut. startIndex is
// the last position left readable: "ABCDE" with 3 gives "ABCD*", and with 0 gives "A****".
std::string Pop_AlreadyRegister::GetxxxString(const std::string& input, int startIndex) {
  std::u32string points = DecodeUtf8(input);
  for (size_t i = 0; i < points.size(); ++i)
    if (static_cast<int>(i) > startIndex) points[i] = U'*';
  return EncodeUtf8(points);
}

void Pop_AlreadyRegister::Start() {
  if (Button* know = Btn_Know.Get())
    know->onClick.Add(Event<>::Listener(this, &Pop_AlreadyRegister::OnBtn_KnowClick));
  if (Button* cancel = Btn_Cancel.Get())
    cancel->onClick.Add(Event<>::Listener(this, &Pop_AlreadyRegister::OnBtn_Cancel));
  ShowAnim();
  WaitFont();
}

void Pop_AlreadyRegister::ShowProfile() {
  UserData& profile = UserData::GetData(true);
  if (Text* text = cardID.Get()) {
    text->localize = false;
    text->SetText(TranslateText("姓名:") + GetxxxString(profile.idName, 0) + TranslateText(" \n身份证:") +
                  GetxxxString(profile.idNumber, 3));
  }
}

void Pop_AlreadyRegister::OnBtn_KnowClick() {
  UserData& profile = UserData::GetData();
  AuthData::SaveAuthentication(profile.idName, profile.idNumber);
  Closed();
}

void Pop_AlreadyRegister::Closed() {
  Authentication_Flow::RemoveChild(GetNode());
  if (closeAction) closeAction();
}

void Pop_AlreadyRegister::OnBtn_Cancel() {
  Authentication_Flow::RemoveChild(GetNode());
  // The form is asked for after this pop-up is gone, Pop_NonageTip::IfNeedOpen follows it, and
  // closeAction comes last. Neither lambda captures anything: closeAction is static and can be
  // reached after this object has been destroyed.
  Pop_Authentication::IfNeedOpen(
      [] {
        Pop_NonageTip::IfNeedOpen([] {
          if (closeAction) closeAction();
        });
      },
      false);
}

}  // namespace chalk
