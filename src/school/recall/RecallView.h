#pragma once
// The recall scene of the collection pop-up. Its feature fills it in; until then it holds the least the
// collection list asks: it keeps the recall asked for.

#include <string>

#include "engine/core/Component.h"

namespace chalk {

class RecallView : public Component {
 public:
  FIELDS()
  std::string _PlayingRecallID;
  void StartRecall(const std::string& recallID) { _PlayingRecallID = recallID; }
};

}  // namespace chalk
