/*
 * Copies the default logger's messages into a bounded, locked buffer and shows a filtered part of
 * it as plain text. The sink feeds LogRing on whichever thread logs, while LogViewer takes a copy
 * on Refresh, so the panel is a snapshot that changes only when it is shown, filtered or refreshed
 * again.
 */
#include "ui/logs/LogViewer.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/text/Utf8.h"

namespace chalk {

REGISTER_COMPONENT(LogViewer);

namespace {

class RingSink : public spdlog::sinks::base_sink<std::mutex> {
 protected:
  void sink_it_(const spdlog::details::log_msg& message) override {
    // The payload is a view that is valid only during this call, so the text is copied into an
    // owned string.
    LogRing::Instance().Add(static_cast<int>(message.level), std::string(message.payload.begin(), message.payload.end()));
  }
  void flush_() override {}
};

// Trace and debug messages fall under the default and are tagged "I" like info.
const char* LevelTag(int level) {
  switch (level) {
    case spdlog::level::warn: return "W";
    case spdlog::level::err:
    case spdlog::level::critical: return "E";
    default: return "I";
  }
}

}  // namespace

LogRing& LogRing::Instance() {
  static LogRing* ring = new LogRing();  // lives for the process; sinks may log during shutdown
  return *ring;
}

// Messages logged before the first call do not pass through the sink. The flag matters because a
// second sink would store each message twice.
void LogRing::Install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  if (auto logger = spdlog::default_logger()) logger->sinks().push_back(std::make_shared<RingSink>());
}

void LogRing::Add(int level, std::string text) {
  std::lock_guard guard(lock_);
  lines_.push_back({level, std::move(text)});
  while (lines_.size() > kCapacity) lines_.pop_front();
}

// Returns copies, so the caller can format them without holding the lock and blocking threads that
// log.
std::vector<LogLine> LogRing::Lines(LogViewLevel filter) const {
  std::lock_guard guard(lock_);
  std::vector<LogLine> picked;
  for (const auto& line : lines_) {
    // Relies on spdlog's ascending level numbers: Info also takes trace and debug, Error also
    // takes critical, and Warning matches only its own level.
    bool keep = filter == LogViewLevel::All ||
                (filter == LogViewLevel::Info && line.level <= spdlog::level::info) ||
                (filter == LogViewLevel::Warning && line.level == spdlog::level::warn) ||
                (filter == LogViewLevel::Error && line.level >= spdlog::level::err);
    if (keep) picked.push_back(line);
  }
  return picked;
}

LogViewer* LogViewer::Find() { return Scene::Current() ? Scene::Current()->FindComponent<LogViewer>(true) : nullptr; }

void LogViewer::Awake() {
  LogRing::Install();
  auto bind = [this](Ref<UIButton>& button, void (LogViewer::*method)()) {
    if (UIButton* b = button.Get()) b->onClick.Add(Event<>::Listener(this, method));
  };
  bind(_All, &LogViewer::ShowAll);
  bind(_Info, &LogViewer::ShowInfo);
  bind(_Warning, &LogViewer::ShowWarning);
  bind(_Error, &LogViewer::ShowError);
  bind(_Close, &LogViewer::Hide);
}

void LogViewer::Show() {
  if (Node* panel = _Panel.Get()) panel->SetActive(true);
  Refresh();
}

void LogViewer::Hide() {
  if (Node* panel = _Panel.Get()) panel->SetActive(false);
}

bool LogViewer::IsShown() const {
  Node* panel = _Panel.Get();
  return panel && panel->ActiveInHierarchy();
}

void LogViewer::SetFilter(LogViewLevel level) {
  filter = level;
  Refresh();
}

void LogViewer::Refresh() {
  Text* text = _Lines.Get();
  if (!text) return;
  auto lines = LogRing::Instance().Lines(filter);
  // The newest lines that fit the panel, newest last.
  size_t first = lines.size() > 18 ? lines.size() - 18 : 0;
  std::string shown;
  for (size_t i = first; i < lines.size(); ++i) {
    std::string line = lines[i].text;
    // Length is measured in code points, so the cut does not split a multi-byte character.
    if (CodePointCount(line) > 140) line = Utf8Prefix(line, 140) + "...";
    shown += std::string("[") + LevelTag(lines[i].level) + "] " + line + "\n";
  }
  text->localize = false;
  // Log text can contain markup characters, which should appear as written.
  text->richText = false;
  text->SetText(shown);
}

}  // namespace chalk
