// The command line shared by the game and the off-screen driver. A second program registers its own options
// before parsing. Parsing also makes sure the data folder exists and can be written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace chalk::platform {

struct Options {
  std::filesystem::path dataDir;       // the persistent data folder itself, absolute
  std::filesystem::path settingsFile;  // empty: no settings, every service off
  std::string channel = "GooglePlay";
  std::string language;  // "en" or "zh"; empty: the game chooses
  int width = 1136;
  int height = 640;
  bool dev = false;  // a developer build's behaviour
};

struct ParseResult {
  enum class Outcome { Run, Help, Error };
  Outcome outcome = Outcome::Run;
  std::string message;  // the help text, or one line saying what is wrong
  // The process's exit code when it must not run: 0 after --help, 2 after an error.
  int ExitCode() const { return outcome == Outcome::Error ? 2 : 0; }
  // Prints the message of a parse that does not run (the help on standard output, an error on standard
  // error) and gives ExitCode().
  int Report() const;
};

class OptionParser {
 public:
  explicit OptionParser(std::string program, std::string description = "Chalk Days");
  ~OptionParser();
  OptionParser(const OptionParser&) = delete;
  OptionParser& operator=(const OptionParser&) = delete;

  // Extra options, given as "--name"; the target is set only when the option is present. The targets must
  // outlive Parse.
  void AddFlag(const std::string& name, const std::string& help, bool* target);
  void AddInt(const std::string& name, const std::string& help, std::optional<std::int64_t>* target);
  void AddUnsigned(const std::string& name, const std::string& help, std::optional<std::uint64_t>* target);
  void AddText(const std::string& name, const std::string& help, std::optional<std::string>* target);

  // Once per parser. Fills `options` only when the outcome is Run.
  ParseResult Parse(int argc, const char* const* argv, Options& options);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// $XDG_DATA_HOME/chalkdays, else ~/.local/share/chalkdays.
std::filesystem::path DefaultDataDir();

// Creates the folder and its .platform subfolder and checks a file can be written there; one line on failure.
std::optional<std::string> PrepareDataDir(const std::filesystem::path& dataDir);

}  // namespace chalk::platform
