#pragma once
// The riddle road played by taps: the map's tile of a level, and a level solved step by step by marking each
// clue and submitting it. Shared by the walk that clears every level and by the balance bot.

#include <string>

#include "app/Driver.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/Node.h"
#include "minigames/riddle/Window_ChooseLevel.h"

namespace chalk::riddleroad {

// A tap on the centre of a node.
inline DriverResult TapNode(Driver& driver, Node* node) {
  if (!node) return {false, "no node to tap"};
  glm::vec2 at = Canvas::Current()->WorldToWindow(node->WorldPosition());
  return driver.TapAt(at.x, at.y);
}

// The tile of a level on the page in view, or null.
inline Node* TileOf(Driver& driver, int id) {
  Node* map = driver.FindNode("Window_ChooseLevel");
  if (!map) return nullptr;
  Canvas* canvas = Canvas::Current();
  for (LevelRenderNode* tile : map->GetComponentsInChildren<LevelRenderNode>()) {
    if (tile->BindDataID != std::to_string(id)) continue;
    glm::vec2 at = canvas->WorldToWindow(tile->GetNode()->WorldPosition());
    glm::vec2 size = canvas->WindowSize();
    if (at.x > 0 && at.x < size.x && at.y > 0 && at.y < size.y) return tile->GetNode();
  }
  return nullptr;
}

// In an open level: each step's clue marked and submitted until the level's result page shows. Fails on a
// step without a target, an answer judged wrong or one that never comes.
inline DriverResult SolveLevel(Driver& driver) {
  for (int step = 0; step < 6; ++step) {
    Node* target = driver.FindNode("GameView_Riddle/Layout/Board/Picture/Col");
    if (!target) return {false, "step " + std::to_string(step) + " has no target"};
    if (DriverResult r = TapNode(driver, target); !r.ok) return r;
    if (DriverResult r = driver.Tap("GameView_Riddle/Layout/Side/Expose"); !r.ok) return r;
    bool answered = false;
    for (int wait = 0; wait < 20 && !answered; ++wait) {
      if (DriverResult r = driver.Wait(0.25); !r.ok) return r;
      if (driver.IsOpen("Pop_Riddle_AllRight")) return {};
      answered = driver.IsOpen("Pop_Riddle_Suc");
    }
    if (driver.IsOpen("Pop_Riddle_Fail"))
      return {false, "step " + std::to_string(step) + " was judged wrong"};
    if (!answered) return {false, "step " + std::to_string(step) + " got no answer"};
    if (DriverResult r = driver.Tap("Pop_Riddle_Suc/Frame/Close"); !r.ok) return r;
    if (DriverResult r = driver.Wait(0.6); !r.ok) return r;
  }
  return {false, "the level did not end after six steps"};
}

}  // namespace chalk::riddleroad
