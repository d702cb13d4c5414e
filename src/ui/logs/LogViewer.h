#pragma once
// The developer log viewer: the recent log lines, kept from start-up by a sink of the logger, shown in a
// panel with a level filter. It opens from the settings pop-up's hidden gesture.

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/canvas/Text.h"
#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Node.h"
#include "ui/widgets/UIButton.h"

namespace chalk {

CHALK_ENUM(LogViewLevel, All = 0, Info, Warning, Error);

struct LogLine {
  int level = 0;  // spdlog's level
  std::string text;
};

// The recent lines, filled from any thread.
class LogRing {
 public:
  static LogRing& Instance();
  // Adds the ring to the default logger (once).
  static void Install();
  void Add(int level, std::string text);
  std::vector<LogLine> Lines(LogViewLevel filter) const;
  static constexpr size_t kCapacity = 300;

 private:
  mutable std::mutex lock_;
  std::deque<LogLine> lines_;
};

class LogViewer : public Component {
 public:
  Ref<Node> _Panel;
  Ref<Text> _Lines;
  Ref<UIButton> _All, _Info, _Warning, _Error, _Close;
  int numOfCircleToShow = 10;
  FIELDS(_Panel, _Lines, _All, _Info, _Warning, _Error, _Close, numOfCircleToShow)

  LogViewLevel filter = LogViewLevel::All;

  static LogViewer* Find();
  void Awake() override;
  void Show();
  void Hide();
  bool IsShown() const;
  void SetFilter(LogViewLevel level);
  void Refresh();

 private:
  void ShowAll() { SetFilter(LogViewLevel::All); }
  void ShowInfo() { SetFilter(LogViewLevel::Info); }
  void ShowWarning() { SetFilter(LogViewLevel::Warning); }
  void ShowError() { SetFilter(LogViewLevel::Error); }
};

}  // namespace chalk
