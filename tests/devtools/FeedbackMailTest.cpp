// Feedback mail against Debian's aiosmtpd on loopback: STARTTLS before the login with the certificate
// checked, an account without TLS fails and the next one is tried, each send keeps its own mail and
// archive, and the attachment is the zipped data folder.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "devtools/feedback/EmailFeedback.h"
#include "sdk/files/ZipHelper.h"
#include "support/GameFixture.h"
#include "support/LogGuard.h"

namespace chalk::test {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing file shows up in the
// comparisons below as a mismatch and not as an exception.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every file below a folder by its relative path, with its bytes.
std::map<std::string, std::string> Tree(const fs::path& folder) {
  std::map<std::string, std::string> files;
  // With the error code, a folder that cannot be opened gives an empty map instead of throwing.
  // Two missing folders would therefore compare equal.
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(folder, error))
    if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = ReadAll(entry.path());
  return files;
}

// One aiosmtpd server on loopback, stopped when its stdin closes.
class SmtpServer {
 public:
  // Forks the server and then blocks until it reports its port. On any failure port_ stays 0,
  // which SetUp has to check because a constructor cannot fail an assertion for the test.
  SmtpServer(const fs::path& outdir, bool tls, const fs::path& cert, const fs::path& key) : outdir_(outdir) {
    fs::create_directories(outdir);
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      // While the child held this write end of its own stdin, it could never read an end of file
      // there.
      close(in[1]);
      close(out[0]);
      std::string script = std::string(CHALK_SOURCE_DIR) + "/tests/devtools/smtp_server.py";
      if (tls)
        execl("/usr/bin/python3", "python3", script.c_str(), outdir.c_str(), "--tls", cert.c_str(),
              key.c_str(), "--user", "sender@chalkdays.example", "--password", "app-password", nullptr);
      else
        execl("/usr/bin/python3", "python3", script.c_str(), outdir.c_str(), "--user",
              "sender@chalkdays.example", "--password", "app-password", nullptr);
      // Reached only when execl fails. _exit skips the exit handlers and buffered output copied
      // from the test process; the parent then reads an end of file and keeps port 0.
      _exit(127);
    }
    close(in[0]);
    // With the parent's copy of the write end closed, read returns 0 once the server dies, which
    // ends the loop below early.
    close(out[1]);
    stdin_ = in[1];
    // "ready PORT" within ten seconds.
    std::string line;
    pollfd wait{out[0], POLLIN, 0};
    // At most 100 polls of 100 ms each. The line may arrive in pieces, so they are joined until a
    // newline appears.
    for (int i = 0; i < 100 && line.find('\n') == std::string::npos; ++i) {
      if (poll(&wait, 1, 100) <= 0) continue;
      char buffer[64];
      ssize_t n = read(out[0], buffer, sizeof buffer);
      if (n <= 0) break;
      line.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    // stoi stops at the newline: "ready 40123\n" gives 40123.
    if (line.rfind("ready ", 0) == 0) port_ = std::stoi(line.substr(6));
  }
  ~SmtpServer() {
    if (stdin_ >= 0) close(stdin_);
    // After a failed pipe or fork pid_ is -1. Passed on, it would make waitpid wait for any child
    // and kill signal every process the user may signal.
    if (pid_ > 0) {
      // Gives the server up to 5 s (50 rounds of 0.1 s) to end by itself.
      for (int i = 0; i < 50 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i) usleep(100000);
      // Zero means the child is still running. If the loop has already reaped it, waitpid returns
      // -1 here and no signal goes to a process id that is no longer ours.
      if (waitpid(pid_, nullptr, WNOHANG) == 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
      }
    }
  }
  int Port() const { return port_; }
  fs::path File(const std::string& name) const { return outdir_ / name; }
  bool Has(const std::string& name) const { return fs::exists(File(name)); }

 private:
  fs::path outdir_;
  pid_t pid_ = -1;
  int stdin_ = -1;
  int port_ = 0;
};

// Each test gets two servers of its own, one without TLS and one with it, and a game whose
// settings name both as mail accounts. What arrived is read from the files in the servers'
// folders.
class FeedbackMail : public GameTest {
 protected:
  void SetUp() override {
    // The process id keeps parallel runs apart, and the removal clears what an earlier process
    // with the same id may have left.
    work_ = fs::temp_directory_path() / ("chalk-feedback-" + std::to_string(::getpid()));
    fs::remove_all(work_);
    fs::create_directories(work_);
    // The certificate is self-signed, so the same file can serve as the authority that the client
    // checks against. The client connects by address, hence the IP entry; the name localhost would
    // not match 127.0.0.1.
    std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -keyout " +
                          (work_ / "key.pem").string() + " -out " + (work_ / "cert.pem").string() +
                          " -days 2 -subj /CN=localhost -addext subjectAltName=IP:127.0.0.1 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    plain_ = std::make_unique<SmtpServer>(work_ / "plain", false, "", "");
    tls_ = std::make_unique<SmtpServer>(work_ / "tls", true, work_ / "cert.pem", work_ / "key.pem");
    // A failed assertion here skips the test body, but TearDown still runs, so it has to cope with
    // pointers that were not set.
    ASSERT_GT(plain_->Port(), 0);
    ASSERT_GT(tls_->Port(), 0);
    settings_file_ = work_ / "settings.json";
    // Written after both servers are up, because the accounts contain the ports they reported, and
    // before the game is set up with it.
    std::ofstream(settings_file_) << Settings();
    GameTest::SetUp();
  }
  void TearDown() override {
    GameTest::TearDown();
    plain_.reset();
    tls_.reset();
    // Last, because the servers write into folders below this one.
    fs::remove_all(work_);
  }
  virtual std::string Settings() const {
    return R"({"feedback": {"caFile": ")" + (work_ / "cert.pem").string() + R"("},)" + Accounts(false);
  }
  // Returns the tail of the settings object, including the brace that closes it. Callers put just
  // the opening brace and their own members in front.
  std::string Accounts(bool test) const {
    auto account = [](int port, const char* password) {
      return std::string(R"({"From": "sender@chalkdays.example", "AuthorizationCode": ")") + password +
             R"(", "SmtpClient": "127.0.0.1", "Port": ")" + std::to_string(port) + R"("})";
    };
    // The account without TLS comes first, so a send has to fail there before it can reach the
    // second one.
    return R"("sdkAssets": {"MailFeedBackAsset": {"smtpInfos": [)" + account(plain_->Port(), "app-password") +
           ", " + account(tls_->Port(), "app-password") +
           R"(], "mails": ["dev1@chalkdays.example", "dev2@chalkdays.example"], "isTest": )" +
           (test ? "true" : "false") + R"(, "testMail": "tester@chalkdays.example"}}})";
  }
  // Runs frames until the TLS server has that file (at most about 20 s).
  bool WaitFor(const std::string& name) {
    // Wait runs the game's frames, while usleep gives the server process real time to receive and
    // write.
    for (int i = 0; i < 400 && !tls_->Has(name); ++i) {
      driver->Wait(0.05);
      usleep(50000);
    }
    return tls_->Has(name);
  }

  fs::path work_;
  std::unique_ptr<SmtpServer> plain_, tls_;
};

TEST_F(FeedbackMail, GoesOutOverTlsThroughTheFirstAccountThatWorksWithTheDataFolderAttached) {
  ExpectLog("STARTTLS not supported");
  ExpectLog("ZipHelper");
  ASSERT_TRUE(Ok(driver->Until("Window_Start", 30)));
  fs::path lumora = data_dir_ / "lumora";
  fs::create_directories(lumora / "sub");
  std::ofstream(lumora / "sub" / "note.txt") << "粉笔";
  EmailFeedback::Send("Email:player@chalkdays.example", "第一条反馈");
  ASSERT_TRUE(WaitFor("attachment-1.zip"));
  // The server without TLS never saw a login, and the TLS server saw them only after STARTTLS.
  EXPECT_FALSE(plain_->Has("auth.log"));
  // The plain server must not have been given the mail either, not even without a login.
  EXPECT_FALSE(plain_->Has("message-1.eml"));
  std::string auth = ReadAll(tls_->File("auth.log"));
  EXPECT_NE(auth.find("tls=True ok=True"), std::string::npos) << auth;
  EXPECT_EQ(auth.find("tls=False"), std::string::npos) << auth;
  // With isTest off, both addresses of the mails list receive the one message, in the order of the
  // list.
  EXPECT_EQ(ReadAll(tls_->File("rcpt-1.txt")), "dev1@chalkdays.example\ndev2@chalkdays.example");
  EXPECT_EQ(ReadAll(tls_->File("subject-1.txt")), "粉笔时光 BugFeedback");
  std::string body = ReadAll(tls_->File("body-1.txt"));
  EXPECT_NE(body.find("联系方式:Email:player@chalkdays.example"), std::string::npos) << body;
  EXPECT_NE(body.find("内容:\n 第一条反馈"), std::string::npos) << body;
  // The attachment, unzipped, is the data folder as it was.
  ExpectLog("开始主线程解压");
  bool unzipped = false;
  std::string error;
  // The result is asserted directly after the call with no frame in between, so the callback has
  // to run before UnZip returns. That also makes it sound to capture locals by reference.
  L_SDK::ZipHelper::UnZip(tls_->File("attachment-1.zip").string(), (work_ / "unzipped").string(),
                          [&](bool ok, const std::string& e) {
                            unzipped = ok;
                            error = e;
                          });
  ASSERT_TRUE(unzipped) << error;
  EXPECT_EQ(Tree(work_ / "unzipped"), Tree(lumora));
  // Two empty trees would pass the comparison above, so this proves that the nested file really
  // made the round trip.
  EXPECT_EQ(Tree(work_ / "unzipped").count("sub/note.txt"), 1u);
}

// The second send starts while the first may still be under way. Sharing one message or one
// archive between them would show up as a repeated or mixed body.
TEST_F(FeedbackMail, TwoSendsInARowEachKeepTheirOwnMail) {
  ExpectLog("STARTTLS not supported");
  ExpectLog("ZipHelper");
  ASSERT_TRUE(Ok(driver->Until("Window_Start", 30)));
  EmailFeedback::Send("QQ:12345", "first");
  EmailFeedback::Send("QQ:67890", "second");
  ASSERT_TRUE(WaitFor("body-2.txt"));
  std::string one = ReadAll(tls_->File("body-1.txt")), two = ReadAll(tls_->File("body-2.txt"));
  // Exactly one of the two bodies may contain "first", whichever arrives earlier. If "second" is
  // delivered first, the left side is true and the right side false, which still passes.
  EXPECT_NE(one.find("first") == std::string::npos, two.find("first") == std::string::npos);
  EXPECT_NE((one + two).find("QQ:12345"), std::string::npos);
  EXPECT_NE((one + two).find("QQ:67890"), std::string::npos);
  EXPECT_TRUE(tls_->Has("attachment-2.zip"));
}

// The same servers and certificate as the base fixture, with isTest switched on in the account
// settings.
class FeedbackMailTestMode : public FeedbackMail {
  std::string Settings() const override {
    return R"({"feedback": {"caFile": ")" + (work_ / "cert.pem").string() + R"("},)" + Accounts(true);
  }
};

TEST_F(FeedbackMailTestMode, GoesToTheTestRecipientOnly) {
  ExpectLog("STARTTLS not supported");
  ExpectLog("ZipHelper");
  ASSERT_TRUE(Ok(driver->Until("Window_Start", 30)));
  EmailFeedback::Send("QQ:12345", "test mode");
  ASSERT_TRUE(WaitFor("rcpt-1.txt"));
  // The whole file is compared, so a developer address next to the test recipient would fail too.
  EXPECT_EQ(ReadAll(tls_->File("rcpt-1.txt")), "tester@chalkdays.example");
}

class FeedbackMailUntrusted : public FeedbackMail {
  // No certificate authority for the test server: its certificate cannot be checked.
  std::string Settings() const override { return "{" + Accounts(false); }
};

// Both accounts have to fail here, each for its own reason: the first offers no STARTTLS, and the
// second shows a certificate that no known authority signed.
TEST_F(FeedbackMailUntrusted, FailsWithoutALoginAndTellsThePlayer) {
  ExpectLog("the feedback was not sent");
  ExpectLog("ZipHelper");
  ExpectLog("certificate");
  ExpectLog("STARTTLS not supported");
  ASSERT_TRUE(Ok(driver->Until("Window_Start", 30)));
  EmailFeedback::Send("QQ:12345", "nobody reads this");
  bool reported = false;
  // Nothing is going to arrive at a server, so the logged problem is the sign to wait for, for as
  // many rounds as WaitFor takes.
  for (int i = 0; i < 400 && !reported; ++i) {
    driver->Wait(0.05);
    usleep(50000);
    for (const auto& line : LoggedProblems())
      reported = reported || line.find("the feedback was not sent") != std::string::npos;
  }
  EXPECT_TRUE(reported);
  // The certificate check has to stop the connection before the account's password is sent, so not
  // even a refused login may be recorded.
  EXPECT_FALSE(tls_->Has("auth.log"));
  EXPECT_FALSE(tls_->Has("message-1.eml"));
}

}  // namespace
}  // namespace chalk::test
