/*
 * Turns the command line into Options in two stages. CLI11 first stores the raw values in Impl and
 * writes extra options to their callers' targets; Parse then splits the size, makes the paths
 * absolute and prepares the data folder. The caller's Options is assigned after the last check, so
 * an error leaves it untouched, though extra targets may already be set by then. Register extra
 * options before calling Parse.
 */
#include "platform/Options.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

namespace chalk::platform {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxSide = 16384;

// The whole text must be a number within the range: "1136" passes, while "1136px" leaves
// characters unread and "0" is too small. Overflow is reported by from_chars and refused too.
std::optional<int> ParseSide(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (value < 1 || value > kMaxSide) return std::nullopt;
  return value;
}

// CLI11's messages may span lines; the caller prints one.
std::string OneLine(std::string text) {
  // Line breaks become spaces before the trim, so a message ending in a newline loses it instead
  // of gaining a blank.
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

namespace {

// Whole decimal numbers only: CLI11 alone would read "-1" as a huge unsigned value.
template <typename Integer>
std::optional<Integer> ParseInteger(std::string_view text) {
  // from_chars takes a minus sign only for signed types, so "-1" gives -1 as std::int64_t and
  // nothing as std::uint64_t.
  Integer value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// An empty string tells CLI11 the text is accepted; anything else is its error message. The lambda
// keeps the bare `meaning` pointer, so pass a string literal.
template <typename Integer>
CLI::Validator IntegerCheck(const char* kind, const char* meaning) {
  return CLI::Validator(
      [meaning](std::string& text) {
        return ParseInteger<Integer>(text) ? std::string() : fmt::format("'{}' is not {}", text, meaning);
      },
      kind);
}

}  // namespace

// CLI11 keeps references to these members, so the object must stay at one address; OptionParser
// holds it on the heap and cannot be copied.
struct OptionParser::Impl {
  std::string program;
  CLI::App app;
  Options values;
  std::string dataDir, settingsFile, size;
  bool parsed = false;

  // `app` reads the member `program`, which works because it is declared first; the parameter has
  // been moved from by then.
  Impl(std::string programName, std::string description)
      : program(std::move(programName)), app(std::move(description), program) {
    app.add_option("--data-dir", dataDir,
                   "The persistent data folder itself (default: " + DefaultDataDir().string() + ")");
    app.add_option("--settings", settingsFile,
                   "JSON file with hosts, time sources and keys (default: none, all off)");
    app.add_option("--channel", values.channel, "Distribution channel")->capture_default_str();
    app.add_option("--language", values.language, "Preset the game's language")
        ->check(CLI::IsMember({"en", "zh"}));
    app.add_option("--size", size, "Window size in pixels, WxH (default: 1136x640)");
    app.add_flag("--dev", values.dev, "Developer build behaviour, with its menu on F1");
  }
};

OptionParser::OptionParser(std::string program, std::string description)
    : impl_(std::make_unique<Impl>(std::move(program), std::move(description))) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
OptionParser::~OptionParser() = default;

void OptionParser::AddFlag(const std::string& name, const std::string& help, bool* target) {
  impl_->app.add_flag_callback(
      name, [target] { *target = true; }, help);
}

void OptionParser::AddInt(const std::string& name, const std::string& help,
                          std::optional<std::int64_t>* target) {
  // Taken as text to bypass CLI11's own number conversion. The check runs before the callback, so
  // the target is never given an empty result.
  impl_->app
      .add_option_function<std::string>(
          name, [target](const std::string& text) { *target = ParseInteger<std::int64_t>(text); }, help)
      ->check(IntegerCheck<std::int64_t>("INT", "a whole number"));
}

void OptionParser::AddUnsigned(const std::string& name, const std::string& help,
                               std::optional<std::uint64_t>* target) {
  impl_->app
      .add_option_function<std::string>(
          name, [target](const std::string& text) { *target = ParseInteger<std::uint64_t>(text); }, help)
      ->check(IntegerCheck<std::uint64_t>("UINT", "a whole number of 0 or more"));
}

void OptionParser::AddText(const std::string& name, const std::string& help,
                           std::optional<std::string>* target) {
  impl_->app.add_option_function<std::string>(
      name, [target](const std::string& value) { *target = value; }, help);
}

int ParseResult::Report() const {
  std::FILE* to = outcome == Outcome::Help ? stdout : stderr;
  std::fputs(message.c_str(), to);
  std::fputs("\n", to);
  return ExitCode();
}

ParseResult OptionParser::Parse(int argc, const char* const* argv, Options& options) {
  auto error = [&](const std::string& what) {
    return ParseResult{ParseResult::Outcome::Error,
                       fmt::format("{}: {} (see --help)", impl_->program, OneLine(what))};
  };
  // A second run would mix with values left by the first. The flag is set before parsing, so a
  // failed attempt counts as well.
  if (impl_->parsed) return error("the command line was already parsed");
  impl_->parsed = true;

  CLI::App& app = impl_->app;
  try {
    // CLI11 reports help by throwing too, and CallForHelp derives from ParseError, so it has to be
    // caught first or --help would count as an error.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return {ParseResult::Outcome::Help, app.help()};
  } catch (const CLI::ParseError& e) {
    return error(e.what());
  }

  Options parsed = impl_->values;
  if (parsed.channel.empty()) return error("--channel: the name is empty");
  const std::string& size = impl_->size;
  if (!size.empty()) {
    // Split at the first 'x': "1280x720" gives 1280 and 720. "1280" has no second side, and
    // "1280x720x2" leaves "720x2", so both are refused.
    const std::size_t x = size.find('x');
    const auto width = x == std::string::npos ? std::nullopt : ParseSide(std::string_view(size).substr(0, x));
    const auto height =
        x == std::string::npos ? std::nullopt : ParseSide(std::string_view(size).substr(x + 1));
    if (!width || !height)
      return error(fmt::format("--size: '{}' is not WxH with sides from 1 to {}", size, kMaxSide));
    parsed.width = *width;
    parsed.height = *height;
  }

  // The error_code overload returns a failure instead of throwing. Relative paths are resolved
  // against the working directory now, so a later change of directory does not move them.
  std::error_code absolute;
  if (impl_->dataDir.empty()) {
    parsed.dataDir = DefaultDataDir();
  } else {
    parsed.dataDir = fs::absolute(impl_->dataDir, absolute);
    if (absolute) return error(fmt::format("--data-dir: '{}': {}", impl_->dataDir, absolute.message()));
  }
  if (!impl_->settingsFile.empty()) {
    parsed.settingsFile = fs::absolute(impl_->settingsFile, absolute);
    if (absolute) return error(fmt::format("--settings: '{}': {}", impl_->settingsFile, absolute.message()));
  }
  // Comes last because it creates folders: a command line refused by an earlier check leaves
  // nothing on disk.
  if (auto problem = PrepareDataDir(parsed.dataDir)) return error(*problem);
  options = std::move(parsed);
  return {};
}

fs::path DefaultDataDir() {
  // A relative XDG_DATA_HOME is to be ignored, as the XDG base directory rules say.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "chalkdays";
  // With HOME unset or empty the result is /tmp/.local/share/chalkdays.
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : "/tmp") / ".local" / "share" / "chalkdays";
}

std::optional<std::string> PrepareDataDir(const fs::path& dataDir) {
  // Creating the subfolder creates the data folder and its parents in the same call; folders that
  // already exist are no error.
  const fs::path own = dataDir / ".platform";
  std::error_code made;
  fs::create_directories(own, made);
  if (made)
    return fmt::format("the data folder '{}' cannot be created: {}", dataDir.string(), made.message());
  // A real write, since permission bits say nothing for root or a read-only mount.
  const fs::path probe = own / fmt::format(".probe-{}", ::getpid());
  // The process id in the name keeps two starting copies from sharing a probe, and a leftover file
  // of that name is simply reused.
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    return fmt::format("the data folder '{}' cannot be written: {}", dataDir.string(), std::strerror(errno));
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return std::nullopt;
}

}  // namespace chalk::platform
