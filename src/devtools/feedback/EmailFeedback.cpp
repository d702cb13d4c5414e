#include "devtools/feedback/EmailFeedback.h"

#include <curl/curl.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <thread>

#include "account/Authentication_Flow.h"
#include "core/utils/NodeExtensions.h"
#include "engine/threads/MainThreadQueue.h"
#include "platform/Device.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "sdk/corelib/Crypto.h"
#include "sdk/corelib/FileUtil.h"
#include "sdk/corelib/Log.h"
#include "sdk/corelib/MainQueue.h"
#include "sdk/files/ZipHelper.h"
#include "sdk/tools/Tools.h"

namespace chalk {
namespace {

namespace fs = std::filesystem;

// A header value in UTF-8 (the subject carries Chinese).
std::string EncodedWord(const std::string& text) { return "=?UTF-8?B?" + crypto::Base64Encode(text) + "?="; }

constexpr const char* kProductName = "粉笔时光";
// Main thread only.
int g_sends = 0;
std::deque<std::vector<EmailFormat>> g_queue;  // sends waiting for their archive
bool g_zipping = false;

std::string Angle(const std::string& address) { return "<" + address + ">"; }

struct Curl {
  CURL* handle = curl_easy_init();
  curl_slist* recipients = nullptr;
  curl_slist* headers = nullptr;
  curl_mime* mime = nullptr;
  ~Curl() {
    if (mime) curl_mime_free(mime);
    curl_slist_free_all(recipients);
    curl_slist_free_all(headers);
    if (handle) curl_easy_cleanup(handle);
  }
};

}  // namespace

bool SendEmailWrapper::SendEmail(const std::vector<EmailFormat>& list) {
  for (const EmailFormat& format : list)
    if (SendEmail(&format)) return true;
  return false;
}

bool SendEmailWrapper::SendEmail(const EmailFormat* format) {
  if (!format) {
    Log::e("EmailFormat 不能为空 ");
    return false;
  }
  if (format->To.empty()) {
    Log::e("EmailFormat 收件人不能为空 ");
    return false;
  }
  Curl curl;
  if (!curl.handle) {
    Log::w("EmailFeedback", "no mail client");
    return false;
  }
  const int port = NodeExtensions::ToInt(format->Port, 0);
  const std::string url = "smtp://" + format->SmtpClient + ":" + std::to_string(port);
  std::vector<std::string> recipients =
      format->IsTest ? std::vector<std::string>{format->TestTo} : format->To;
  for (const std::string& to : recipients)
    curl.recipients = curl_slist_append(curl.recipients, Angle(to).c_str());
  std::string toHeader = "To: ";
  for (size_t i = 0; i < recipients.size(); ++i) toHeader += (i ? ", " : "") + Angle(recipients[i]);
  curl.headers = curl_slist_append(curl.headers, ("From: " + Angle(format->From)).c_str());
  curl.headers = curl_slist_append(curl.headers, toHeader.c_str());
  curl.headers = curl_slist_append(curl.headers, ("Subject: " + EncodedWord(format->Subject)).c_str());
  curl.mime = curl_mime_init(curl.handle);
  curl_mimepart* body = curl_mime_addpart(curl.mime);
  curl_mime_data(body, format->Body.c_str(), CURL_ZERO_TERMINATED);
  curl_mime_type(body, "text/plain; charset=utf-8");
  curl_mime_encoder(body, "base64");
  for (const std::string& path : format->Attachments) {
    curl_mimepart* file = curl_mime_addpart(curl.mime);
    if (curl_mime_filedata(file, path.c_str()) != CURLE_OK) {
      Log::w("EmailFeedback", "the attachment " + path + " cannot be read");
      return false;
    }
    curl_mime_type(file, "application/zip");
    curl_mime_encoder(file, "base64");
  }
  char error[CURL_ERROR_SIZE] = {0};
  CURL* h = curl.handle;
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  // TLS before anything else: STARTTLS is required, so no login or mail goes out in the clear, and the
  // server's certificate and name are checked.
  curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  const std::string caFile = platform::Platform::GetSettings().GetText("feedback.caFile");
  if (!caFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, caFile.c_str());
  curl_easy_setopt(h, CURLOPT_USERNAME, format->From.c_str());
  curl_easy_setopt(h, CURLOPT_PASSWORD, format->AuthorizationCode.c_str());
  curl_easy_setopt(h, CURLOPT_MAIL_FROM, Angle(format->From).c_str());
  curl_easy_setopt(h, CURLOPT_MAIL_RCPT, curl.recipients);
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, curl.headers);
  curl_easy_setopt(h, CURLOPT_MIMEPOST, curl.mime);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 10L);
  curl_easy_setopt(h, CURLOPT_TIMEOUT, 60L);
  Log::i("开始发送邮件");
  CURLcode result = curl_easy_perform(h);
  if (result != CURLE_OK) {
    Log::w("EmailFeedback",
           format->SmtpClient + ": " + (error[0] ? std::string(error) : curl_easy_strerror(result)));
    return false;
  }
  Log::i("邮件发送成功");
  return true;
}

void EmailFeedback::ReportFailure(const std::string& why) {
  Log::w("EmailFeedback", "the feedback was not sent: " + why);
  Authentication_Flow::ShowMsg("反馈发送失败,请稍后再试");
}

std::vector<EmailFormat> EmailFeedback::Prepared() {
  std::vector<EmailFormat> list;
  if (!backAsset) return list;
  for (const SmtpInfo& account : backAsset->smtpInfos) {
    EmailFormat format;
    format.From = account.From;
    format.AuthorizationCode = account.AuthorizationCode;
    format.SmtpClient = account.SmtpClient;
    format.Port = account.Port;
    format.Subject = appName + " BugFeedback";
    format.Body = bodyStr;
    format.Attachments = {attachmentPath};
    format.IsTest = backAsset->isTest;
    format.TestTo = backAsset->testMail;
    format.To = backAsset->mails;
    list.push_back(std::move(format));
  }
  return list;
}

void EmailFeedback::Send(const std::string& contact, const std::string& feedback) {
  backAsset = MailFeedBackAsset::Load();
  if (!backAsset) {
    ReportFailure("no mail settings");
    return;
  }
  appName = kProductName;
  const std::string version = L_SDK::Tools::GetAppVersion() + "_" + L_SDK::Tools::GetAppVersionCode();
  bodyStr = "\n App名称:" + appName + "\n App版本:" + version + "\n 渠道:" + L_SDK::Tools::ChannelName() +
            "\n 包名:" + platform::Platform::GetDevice().PackageName() + "\n 联系方式:" + contact +
            "\n 内容:\n " + feedback;
  attachmentPath = LumoraCore::FileUtil::PersistentPath() + "/email/data.zip";
  // Each send keeps its own mails; the zip service runs one job at a time, so sends wait their turn.
  g_queue.push_back(Prepared());
  if (!g_zipping) ZipNext();
}

void EmailFeedback::ZipNext() {
  if (g_queue.empty()) return;
  g_zipping = true;
  const std::string data = LumoraCore::FileUtil::PersistentPath();
  const std::string temp = data + "/email/tempdata";
  std::error_code ignored;
  fs::remove_all(temp, ignored);
  fs::create_directories(temp, ignored);
  LumoraCore::FileUtil::CopyFolder(data + "/lumora", temp, true);
  L_SDK::ZipHelper::AsyncZip(temp, attachmentPath,
                             [temp](bool success) {
                               std::error_code ignored;
                               fs::remove_all(temp, ignored);
                               std::vector<EmailFormat> list = std::move(g_queue.front());
                               g_queue.pop_front();
                               g_zipping = false;
                               if (success)
                                 DoSendEmail(std::move(list));
                               else
                                 ReportFailure("the data folder could not be zipped");
                               ZipNext();
                             },
                             {});
}

void EmailFeedback::DoSendEmail() { DoSendEmail(Prepared()); }

void EmailFeedback::DoSendEmail(std::vector<EmailFormat> list) {
  if (list.empty() || list.front().To.empty()) {
    ReportFailure(list.empty() ? "no mail account" : "no recipient");
    return;
  }
  // The thread's own copy of the archive, so that a later feedback cannot rewrite it mid-send.
  std::error_code error;
  const std::string copy = attachmentPath + ".sending" + std::to_string(++g_sends);
  fs::copy_file(attachmentPath, copy, fs::copy_options::overwrite_existing, error);
  if (error) {
    ReportFailure("the archive could not be kept for sending");
    return;
  }
  for (EmailFormat& format : list) format.Attachments = {copy};
  std::thread([list = std::move(list), copy] {
    bool sent = SendEmailWrapper::SendEmail(list);
    std::error_code ignored;
    fs::remove(copy, ignored);
    if (!sent) SdkMainQueue().Post([] { ReportFailure("every mail account failed"); });
  }).detach();
}

}  // namespace chalk
