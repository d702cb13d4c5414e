#pragma once
// Feedback mail: the player's contact and description go to the developers with a zip archive of the SDK's
// data folder, over SMTP on a thread of its own, trying the configured accounts in order until one succeeds.
// Each connection is secured with STARTTLS before the login, the server's certificate checked (an account
// whose server offers no TLS fails); the thread works on its own copies of the mail and the archive, and a
// failure is logged as a warning and shown to the player.

#include <string>
#include <vector>

#include "sdk/settings/SettingsAssets.h"

namespace chalk {

class EmailFormat {
 public:
  std::string From, AuthorizationCode, SmtpClient, Port, Subject, Body;
  std::vector<std::string> Attachments;  // file paths
  std::vector<std::string> To;
  bool IsTest = false;
  std::string TestTo;  // the test recipient
};

class SendEmailWrapper {
 public:
  // The first success ends the list; false when all fail.
  static bool SendEmail(const std::vector<EmailFormat>& list);
  static bool SendEmail(const EmailFormat* format);
};

class EmailFeedback {
 public:
  // Prepares the mail on the main thread, zips the data folder on a worker, then mails it on a thread.
  static void Send(const std::string& contact, const std::string& feedback);
  // The prepared mails, one per account, as the sending thread gets them (copies).
  static std::vector<EmailFormat> Prepared();
  static void DoSendEmail();
  // Sends these mails on a new thread, with their own copy of the archive.
  static void DoSendEmail(std::vector<EmailFormat> list);
  // Tells the player that the feedback could not be sent (main thread).
  static void ReportFailure(const std::string& why);

 private:
  static void ZipNext();

 public:
  static inline std::string attachmentPath, appName, bodyStr;
  static inline std::unique_ptr<MailFeedBackAsset> backAsset;
};

}  // namespace chalk
